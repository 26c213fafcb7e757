#pragma once
// The GL work every frame shares on window and browser: start from the clear colour, and
// read the drawn frame back.
#include "platform/app/Image.h"
#include "platform/core/Math.h"

namespace mt {

class GlFrame {
public:
    // Viewport to the whole surface, colour, depth and stencil cleared.
    static void Begin(const Color& clearColor, int width, int height);
    // The frame drawn so far (before it is presented), top row first.
    static bool Read(int width, int height, Image& out);
};

}  // namespace mt
