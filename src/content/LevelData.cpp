#include "content/LevelData.h"

#include <algorithm>

int LevelData::HighestId() const {
    int highest = 0;
    for (const LevelCell& c : cells)
        if (!c.off) highest = std::max(highest, c.id);
    return highest;
}

const LevelCell* LevelData::CellAt(int row, int col) const {
    for (const LevelCell& c : cells)
        if (c.row == row && c.col == col) return &c;
    return nullptr;
}
