/*
 * Follows one touch id from start to end, passing its press and release to Input at once, while
 * moves are only stored until Apply sends them.
 */
#include "platform/input/TouchPointer.h"

#include "platform/input/Input.h"

namespace mt {

void TouchPointer::Began(int64_t id, Vector2 position) {
    if (_tracking) return;
    _tracking = true;
    _id = id;
    _position = position;
    Input::SetPointer(_position, true);
}

void TouchPointer::Moved(int64_t id, Vector2 position) {
    if (!_tracking || id != _id) return;
    _position = position;
}

void TouchPointer::Ended(int64_t id, Vector2 position) {
    if (!_tracking || id != _id) return;
    _tracking = false;
    _position = position;
    Input::SetPointer(_position, false);
}

void TouchPointer::CancelAll() {
    // Released at the last stored position, as no touch supplies one here.
    if (_tracking) Input::SetPointer(_position, false);
    _tracking = false;
}

void TouchPointer::Apply() const { Input::SetPointer(_position, _tracking); }

}  // namespace mt
