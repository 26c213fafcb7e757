#pragma once
// Colours the whole game shares. The background is a soft periwinkle: calm behind the bright
// balls and dice, and light enough for dark numbers and hands.
#include "platform/core/Math.h"

struct Palette {
    // Every frame starts from it, and the cameras clear to it. Written in 8-bit sRGB steps.
    static constexpr mt::Color Background{204 / 255.0f, 214 / 255.0f, 242 / 255.0f, 1.0f};
};
