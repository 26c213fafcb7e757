#pragma once
// Routes the pointer to the interface before the board sees it. Each frame, in the engine's
// interface stage: a press over an element that catches presses is the interface's (the board's
// pointer messages skip it until release); if that element sits on a button, the button shows
// pressed while the pointer stays over it, and clicks when the press is released over it. A
// press inside a ScrollRect that moves past its threshold becomes the list's drag instead.
// Create one after the Engine and destroy it before, like the pointer dispatcher.
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

namespace mt::ui {

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // One frame (the hook calls this).
    void Process();

    // The topmost element at a screen point (pixels, bottom-left origin) that catches presses:
    // active, enabled, a raycast target and not fully transparent. Later canvases (by sorting
    // order, then creation) and later elements in a canvas draw on top.
    static Graphic* RaycastAt(const Vector2& screen);

    Button* pressedButton() const { return _pressed.Get(); }
    ScrollRect* draggedList() const { return _dragging ? _scroll.Get() : nullptr; }
    bool holding() const { return _holding; }

private:
    bool Press(const Vector2& screen);
    void Release(const Vector2& screen);
    void ShowPressed(const Vector2& screen);
    void FollowDrag(const Vector2& screen);

    Engine::HookId _hook = 0;
    Engine* _engine = nullptr;
    Ref<Button> _pressed;
    bool _holding = false;  // a press the interface took is still down
    Ref<ScrollRect> _scroll;  // the list the press began in, if any
    Vector2 _pressAt{0, 0};
    bool _dragging = false;  // the press has become the list's drag
};

}  // namespace mt::ui
