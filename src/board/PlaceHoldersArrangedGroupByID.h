#pragma once
// What the board knows about one id: how many cells carried it, its colour, and the value a
// cell shows once the whole group has been merged into it.
#include "platform/core/Math.h"

class PlaceHoldersArrangedGroupByID {
public:
    int Id = 0;
    int Count = 0;
    mt::Color Color{0, 0, 0, 0};
    int MultiplyId = 0;
};
