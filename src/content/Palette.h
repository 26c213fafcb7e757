#pragma once
// Colours the whole game shares. The background is a warm, soft cream: calm behind the bright
// balls and dice, and light enough for dark numbers and hands.
#include <array>

#include "platform/core/Math.h"

struct Palette {
    // Every frame starts from it, and the level cameras clear to it. Written in 8-bit sRGB steps.
    static constexpr mt::Color Background{245 / 255.0f, 237 / 255.0f, 219 / 255.0f, 1.0f};

    // The id colours of a level that names none, entry id - 1 for id. The game turns the list from
    // level to level, so any stretch of it can end up side by side on a board: every two entries
    // differ clearly, in lightness or hue (pink, orange, yellow, green, aqua, sky, blue, lilac,
    // plum, red, brown, dark teal). The level generator writes the same list into its files.
    static constexpr std::array<unsigned, 12> StockColours{0xff7381, 0xe68422, 0xe6cf00, 0x4c9900, 0x67e6cc, 0x4db8ff,
                                                          0x1d5ebf, 0xc773ff, 0x992e79, 0xbf0000, 0x735b22, 0x22736b};
    static constexpr mt::Color FromRgb(unsigned rgb) {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
    }

    // The numbers on the balls and dice: white with this dark rim, so that every stock colour
    // reads against one or the other.
    static constexpr mt::Color NumberFill{1, 1, 1, 1};
    static constexpr mt::Color NumberRim{0.14f, 0.11f, 0.25f, 0.95f};
};
