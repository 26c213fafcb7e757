#pragma once
// Pointer state of the running frame: the mouse, or the first touch on a touch screen.
// The app drivers call SetPointer before each Engine::Step; game code reads the rest.
#include <cstdint>

#include "platform/core/Math.h"

namespace mt {

class Input {
public:
    // Position in pixels with a bottom-left origin; primaryDown is the left button or the
    // first touch being down. May be called more than once between two frames: a press and
    // a release that both arrive before the next frame are both reported in that frame.
    static void SetPointer(Vector2 positionPixelsBottomLeftOrigin, bool primaryDown);

    // Pointer position in pixels, z = 0.
    static Vector3 mousePosition();
    // Button 0 is the primary button; other buttons read as never pressed.
    static bool GetMouseButton(int button);
    // Went down / up since the previous frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // The interface took this frame's press (or the press still held): picking on colliders
    // skips the pointer until it is released, so a button press never reaches the board.
    static void SetPointerClaimed(bool claimed);
    static bool pointerClaimed();

    // Back to pointer at the origin, nothing held, no edges, not claimed.
    static void Reset();
};

}  // namespace mt
