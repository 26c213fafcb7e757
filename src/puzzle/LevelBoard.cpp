/*
 * Works out which cells touch from their spacing on the grid, and the facts that follow from the
 * ids. The neighbour lists hold positions only in ascending order, and the solver and generator
 * build on them.
 */
#include "puzzle/LevelBoard.h"

#include <algorithm>
#include <cmath>

int LevelBoard::HighestId() const {
    int highest = 0;
    for (int id : cells) highest = std::max(highest, id);
    return highest;
}

// At spacing 1.7 a diagonal is about 2.40, under the threshold; at 2.0 it is about 2.83, over it.
bool LevelBoard::Diagonal() const { return spacing * std::sqrt(2.0f) < kNeighbourThreshold; }

std::vector<std::vector<int>> LevelBoard::Neighbours() const {
    std::vector<std::vector<int>> out(cells.size());
    // Also keeps the division by cols below from dividing by zero.
    if (cells.empty() || cols <= 0) return out;
    const int n = static_cast<int>(cells.size());
    const int lastRow = (n - 1) / cols;
    // Only cells this many rows or columns away can be within reach; with no usable spacing
    // every cell is looked at.
    const float steps = spacing > 0 ? kNeighbourThreshold / spacing : INFINITY;
    // Spacing 2.0 gives 1.25 steps and a reach of 2, one more than needed; the exact test is the
    // distance below. The comparison comes before the cast because infinity has no int value.
    const int reach = steps < static_cast<float>(std::max(lastRow, cols)) ? static_cast<int>(steps) + 1 : std::max(lastRow, cols);
    for (int a = 0; a < n; ++a) {
        if (cells[static_cast<size_t>(a)] <= 0) continue;
        const int row = Row(a), col = Col(a);
        // Row by row, column by column: the same ascending order as a scan of every index.
        for (int r = std::max(0, row - reach); r <= std::min(lastRow, row + reach); ++r) {
            for (int c = std::max(0, col - reach); c <= std::min(cols - 1, col + reach); ++c) {
                const int b = r * cols + c;
                // The last row may be shorter than cols, so an index can lie past the end.
                if (b >= n || a == b || cells[static_cast<size_t>(b)] <= 0) continue;
                const float dr = static_cast<float>(row - r) * spacing;
                const float dc = static_cast<float>(col - c) * spacing;
                if (std::sqrt(dr * dr + dc * dc) < kNeighbourThreshold) out[static_cast<size_t>(a)].push_back(b);
            }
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
