#pragma once
// Makes the first touch the pointer: it is held while that touch is down and follows it; other
// touches are ignored. A touch that was already down when the pointer's touch lifted never
// takes over, so the pointer does not jump between fingers; the next touch to begin does.
#include <cstdint>

#include "platform/core/Math.h"

namespace mt {

class TouchPointer {
public:
    // Positions in pixels with a bottom-left origin.
    void Began(int64_t id, Vector2 position);
    void Moved(int64_t id, Vector2 position);
    // Lifted or cancelled.
    void Ended(int64_t id, Vector2 position);
    // All touches gone at once (the page lost focus, the app was paused).
    void CancelAll();

    bool held() const { return _tracking; }
    Vector2 position() const { return _position; }
    // Feeds the current state to Input::SetPointer.
    void Apply() const;

private:
    int64_t _id = 0;
    bool _tracking = false;
    Vector2 _position{0, 0};
};

}  // namespace mt
