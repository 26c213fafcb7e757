#pragma once
// Where one interface element sits in its parent: the point of the parent it hangs from, its
// offset from there and its size, in reference pixels. Its pivot is the anchor point, or its own
// centre when `centred` (an element that pulses, punches or turns about its middle).
#include "platform/core/Math.h"

struct UIPlace {
    mt::Vector2 anchor;
    mt::Vector2 position;
    mt::Vector2 size;
    bool centred = false;
};
