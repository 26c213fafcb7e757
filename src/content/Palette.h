#pragma once
// Colours the whole game shares. The background is a warm, soft cream: calm behind the bright
// balls and dice, and light enough for dark numbers and hands.
#include "platform/core/Math.h"

struct Palette {
    // Every frame starts from it, and the level cameras clear to it. Written in 8-bit sRGB steps.
    static constexpr mt::Color Background{245 / 255.0f, 237 / 255.0f, 219 / 255.0f, 1.0f};
};
