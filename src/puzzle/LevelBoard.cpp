#include "puzzle/LevelBoard.h"

#include <algorithm>
#include <cmath>

int LevelBoard::HighestId() const {
    int highest = 0;
    for (int id : cells) highest = std::max(highest, id);
    return highest;
}

bool LevelBoard::Diagonal() const { return spacing * std::sqrt(2.0f) < kNeighbourThreshold; }

std::vector<std::vector<int>> LevelBoard::Neighbours() const {
    std::vector<std::vector<int>> out(cells.size());
    for (int a = 0; a < static_cast<int>(cells.size()); ++a) {
        if (cells[static_cast<size_t>(a)] <= 0) continue;
        for (int b = 0; b < static_cast<int>(cells.size()); ++b) {
            if (a == b || cells[static_cast<size_t>(b)] <= 0) continue;
            const float dr = static_cast<float>(Row(a) - Row(b)) * spacing;
            const float dc = static_cast<float>(Col(a) - Col(b)) * spacing;
            if (std::sqrt(dr * dr + dc * dc) < kNeighbourThreshold) out[static_cast<size_t>(a)].push_back(b);
        }
    }
    return out;
}

std::vector<std::string> LevelBoard::RowTexts() const {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < cols; ++c) {
            if (c) row += ' ';
            const int id = At(r, c);
            row += id == kHole ? "." : id == kOff ? "x" : std::to_string(id);
        }
        out.push_back(row);
    }
    return out;
}
