#pragma once
// Where a cell stands on its level's board: row and column as the level file names them
// (from 0, top-left). The level builder puts one on every cell object; anything that speaks of
// cells by place (scripts, the state read-out, tests) finds them through it.
#include "platform/core/Component.h"

class PlaceHolderProperties;

class BoardCell : public mt::Component {
public:
    BoardCell();
    ~BoardCell() override;

    // Set when the cell is made, before anything asks for it by place.
    int row = 0;
    int col = 0;

    PlaceHolderProperties* placeHolder() const;

    // The cell at that place in the open scene; null when there is none. Found in an index of
    // the live cells by place, made again when cells have come or gone: a board's load asks
    // once per cell.
    static BoardCell* At(int row, int col);
    // The place of a cell; false, with (-1, -1), for none or a cell without a place.
    static bool PlaceOf(const PlaceHolderProperties* cell, int& row, int& col);
};
