#pragma once
// Where a cell stands on its level's board: row and column as the level file names them
// (from 0, top-left). The level builder puts one on every cell object; anything that speaks of
// cells by place (scripts, the state read-out, tests) finds them through it.
#include "platform/core/Component.h"

class PlaceHolderProperties;

class BoardCell : public mt::Component {
public:
    int row = 0;
    int col = 0;

    PlaceHolderProperties* placeHolder() const;

    // The cell at that place in the open scene; null when there is none.
    static BoardCell* At(int row, int col);
    // The place of a cell; false, with (-1, -1), for none or a cell without a place.
    static bool PlaceOf(const PlaceHolderProperties* cell, int& row, int& col);
};
