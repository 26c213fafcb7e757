// The board's neighbours: found through the rows and columns within reach, they must be the ones
// a look at every pair of cells finds, in the same order, whatever the spacing and the holes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "puzzle/LevelBoard.h"

namespace {

std::vector<std::vector<int>> EveryPair(const LevelBoard& board) {
    std::vector<std::vector<int>> out(board.cells.size());
    for (int a = 0; a < static_cast<int>(board.cells.size()); ++a)
        for (int b = 0; b < static_cast<int>(board.cells.size()); ++b) {
            if (a == b || board.cells[static_cast<size_t>(a)] <= 0 || board.cells[static_cast<size_t>(b)] <= 0) continue;
            const float dr = static_cast<float>(board.Row(a) - board.Row(b)) * board.spacing;
            const float dc = static_cast<float>(board.Col(a) - board.Col(b)) * board.spacing;
            if (std::sqrt(dr * dr + dc * dc) < LevelBoard::kNeighbourThreshold) out[static_cast<size_t>(a)].push_back(b);
        }
    return out;
}

TEST(LevelBoard, NeighboursAreThoseOfEveryPairInOrder) {
    struct Case {
        int rows, cols;
        float spacing;
    };
    // Side neighbours, diagonals too, two and more cells of reach, and no usable spacing.
    const Case cases[] = {{5, 7, 2.0f}, {6, 6, LevelBoard::kDiagonalSpacing}, {4, 9, 1.0f},
                          {7, 3, 0.3f}, {3, 3, 0.0f}, {3, 4, -2.0f}, {1, 8, 2.0f}, {8, 1, 1.2f}};
    for (const Case& c : cases) {
        LevelBoard board;
        board.rows = c.rows;
        board.cols = c.cols;
        board.spacing = c.spacing;
        // Holes and off cells scattered, so that some neighbours in reach take no part.
        for (int i = 0; i < c.rows * c.cols; ++i)
            board.cells.push_back(i % 5 == 3 ? LevelBoard::kHole : i % 7 == 4 ? LevelBoard::kOff : 1 + i % 3);
        EXPECT_EQ(board.Neighbours(), EveryPair(board)) << c.rows << "x" << c.cols << " at " << c.spacing;
    }
    LevelBoard empty;
    EXPECT_TRUE(empty.Neighbours().empty());
}

}  // namespace
