/*
 * Turns a broken condition into an abort, so a fuzz run or a replay stops at the very input that
 * caused it. A target passes a refusal's text to CheckMessage and an accepted level to CheckLevel;
 * both end in Check, while OnBoard only answers whether a position holds a cell.
 */
#pragma once
// The promises a level read from outside (a file or a code) keeps for the scene builder; a
// broken one aborts the fuzz target.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/LevelData.h"
#include "content/LevelFile.h"

namespace fuzzcheck {

inline void Check(bool ok) {
    if (!ok) std::abort();
}

// The bounds come first, so CellAt is never asked about a position outside the grid.
inline bool OnBoard(const LevelData& level, int row, int col) {
    return row >= 0 && row < level.rows && col >= 0 && col < level.cols && level.CellAt(row, col);
}

// A refusal is one printable line that starts with the label.
inline void CheckMessage(const std::string& error, std::string_view label) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    Check(error.rfind(std::string(label) + ": ", 0) == 0);
    // Where char is signed, bytes of 0x80 and up are negative; without the cast, UTF-8 text would
    // fail as control characters.
    for (const char c : error) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
}

inline void CheckLevel(const LevelData& level) {
    Check(level.rows >= 1 && level.rows <= LevelFile::kMaxRows && level.cols >= 1 && level.cols <= LevelFile::kMaxColumns);
    // The line above has proved both sides positive, so the cast can't turn a negative product
    // into a huge limit. A 3 x 4 board may list 1 to 12 cells.
    Check(!level.cells.empty() && level.cells.size() <= static_cast<size_t>(level.rows * level.cols));
    for (const LevelCell& c : level.cells) {
        Check(c.row >= 0 && c.row < level.rows && c.col >= 0 && c.col < level.cols);
        Check(c.off ? c.id == 0 : c.id >= 1 && c.id <= 999);
    }
    // With a highest id of 12, at least 12 colors are needed.
    Check(level.HighestId() >= 1 && level.colors.size() >= static_cast<size_t>(level.HighestId()));
    // A negative row means no such cell is set, and its column is then not looked at.
    if (level.firstRow >= 0) Check(OnBoard(level, level.firstRow, level.firstCol));
    if (level.secondRow >= 0) Check(OnBoard(level, level.secondRow, level.secondCol));
    for (const auto& hand : level.hands)
        for (const LevelPlace& p : hand) Check(OnBoard(level, p.row, p.col));
    for (const LevelPlace& p : level.wrongHand) Check(OnBoard(level, p.row, p.col));
    for (const LevelPlace& p : level.wrongHand1) Check(OnBoard(level, p.row, p.col));
    Check(std::isfinite(level.CameraDistance()) && level.FarthestBoardDistance() <= 100.0f);
    // Infinity would pass the tests against 0, hence isfinite as well.
    Check(std::isfinite(level.heightWidth.x) && std::isfinite(level.heightWidth.y) && level.heightWidth.x > 0 &&
          level.heightWidth.y > 0);
}

}  // namespace fuzzcheck
