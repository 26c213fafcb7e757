#pragma once
// A vertical list moved by the finger: the content (a child RectTransform hung from the
// viewport's top edge) follows a drag, flies on after a flick and slows down, and springs back
// when pulled past either end. The event system hands it the press: once the finger has moved
// dragThreshold canvas units, the press becomes a drag and no button under it clicks. A press
// on a list still flying stops it and clicks nothing. Nothing allocates while it scrolls.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace mt::ui {

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    float dragThreshold = 24;       // canvas units
    float decelerationRate = 0.135f;  // of the speed left after one second of flight
    float springBack = 12;          // per second, toward the end pulled past
    float overPull = 0.5f;          // how much of a drag past an end moves the list

    // How far the content is scrolled down (0: its top at the viewport's top), canvas units.
    float position() const;
    void SetPosition(float units);
    // The farthest it goes: the content's height past the viewport's.
    float range() const;
    float velocity() const { return _velocity; }
    bool dragging() const { return _dragging; }
    // Flying faster than a press should click through (canvas units per second).
    bool moving() const;

    // The event system's calls, in screen pixels.
    void OnPress();
    void BeginDrag(const Vector2& screen);
    void Drag(const Vector2& screen);
    void EndDrag();
    // Screen pixels a press must move to become a drag.
    float ThresholdPixels() const;

    void LateUpdate() override;

private:
    float UnitsPerPixel() const;

    bool _dragging = false;
    float _lastY = 0;      // screen y of the finger at the last drag step
    float _velocity = 0;   // canvas units per second, positive scrolling down the list
};

}  // namespace mt::ui
