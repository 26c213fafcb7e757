#pragma once
// The rules-relevant part of a level: the grid of cells with their ids, the spacing that decides
// which cells are neighbours, and whether a dead end fails at once. Made from a level the game's
// reader has read (LevelData::Board, LevelFile::LoadBoard), so the tools and the game read one
// format one way.
#include <string>
#include <string_view>
#include <vector>

class LevelBoard {
public:
    static constexpr int kHole = 0;   // "." no cell
    static constexpr int kOff = -1;   // "x" a cell in the scene that takes no part
    // Cells are neighbours when their centres are closer than this (in units of the board's
    // spacing's world); the one value the game, the tools and tools/solve_level.py use.
    static constexpr float kNeighbourThreshold = 2.504163f;
    static constexpr float kDiagonalSpacing = 1.7f;  // tight enough that diagonal cells touch

    int rows = 0;
    int cols = 0;
    std::vector<int> cells;  // row-major: an id from 1, kHole or kOff
    float spacing = 2.0f;
    bool instant = true;

    int At(int row, int col) const { return cells[static_cast<size_t>(row * cols + col)]; }
    int Row(int index) const { return index / cols; }
    int Col(int index) const { return index % cols; }
    int HighestId() const;
    bool Diagonal() const;
    // For every index, the indices of the on cells within reach (empty for holes and off cells).
    std::vector<std::vector<int>> Neighbours() const;
    // The board rows as the level file writes them.
    std::vector<std::string> RowTexts() const;
};
