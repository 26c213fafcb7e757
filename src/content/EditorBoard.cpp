/*
 * Holds the grid being edited and converts it to and from level data, to a code and to a verdict.
 * Level is the common step: Code encodes its result, and Judge writes and parses it before
 * solving. Judge works in stages, the file rules first and the solver second, and stops at the
 * first that fails with the reason in the summary.
 */
#include "content/EditorBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/LevelCode.h"
#include "content/LevelFile.h"
#include "content/Palette.h"
#include "puzzle/LevelBoard.h"
#include "puzzle/LevelSolver.h"
#include "puzzle/LevelWriter.h"

namespace {

// Below a million the count is printed whole; from there on it has two significant digits, so
// 1234567 shows as 1.2e+06.
std::string Count(double n) {
    char text[32];
    std::snprintf(text, sizeof text, n < 1e6 ? "%.0f" : "%.2g", n);
    return text;
}

}  // namespace

EditorBoard::EditorBoard() {
    // A snake of runs: each id's run ends beside the next one's start.
    static const int kStart[4][4] = {{1, 1, 2, 2}, {3, 3, 3, 2}, {4, 4, 4, 4}, {5, 5, 5, 5}};
    // Fills the largest grid, not just the visible part, so a board made bigger shows valid ids.
    // Places outside the 4 x 4 pattern get 1.
    for (int r = 0; r < kMaxSide; ++r)
        for (int c = 0; c < kMaxSide; ++c) Set(r, c, r < 4 && c < 4 ? kStart[r][c] : 1);
    const char* const kModels[] = {"TweenBee", "TweenFlowerBee", "TweenHoney", "TweenTree", "TweenPotPlant"};
    for (int id = 1; id <= 5; ++id) models[static_cast<size_t>(id)] = kModels[id - 1];
}

// One step of the cycle: 1 up to the highest id, then hole, then off, then 1 again. With 12 as the
// highest, 12 gives a hole.
int EditorBoard::Next(int value) {
    if (value == kOff) return 1;
    if (value == kHole) return kOff;
    return value >= kMaxId ? kHole : value + 1;
}

void EditorBoard::Resize(int newRows, int newCols) {
    // Only the limits change, not the cells: what a smaller size cuts off returns when the board
    // grows again. A request for 9 x 1 gives 7 x 2.
    rows = std::clamp(newRows, kMinSide, kMaxSide);
    cols = std::clamp(newCols, kMinSide, kMaxSide);
}

LevelData EditorBoard::Level() const {
    LevelData level;
    level.file = "editor";
    level.rows = rows;
    level.cols = cols;
    // Diagonal play is not stored as a flag in the level; the spacing carries it, and FromLevel
    // works it out again from there.
    level.spacing = diagonal ? LevelBoard::kDiagonalSpacing : LevelData().spacing;
    level.dice = dice;
    level.largeNumbers = largeNumbers;
    level.maxMergeDuration = LevelWriter::kMaxMergeDuration;
    for (unsigned rgb : Palette::StockColours) level.colors.push_back(Palette::FromRgb(rgb));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int v = At(r, c);
            // A hole has no entry at all, while an off cell has one with id 0. FromLevel relies on
            // this difference to tell them apart.
            if (v == kHole) continue;
            LevelCell cell;
            cell.row = r;
            cell.col = c;
            cell.off = v == kOff;
            cell.id = cell.off ? 0 : v;
            if (!cell.off) cell.model = models[static_cast<size_t>(v)];
            level.cells.push_back(cell);
        }
    // The first two cells in reading order, holes skipped, fill the level's first and second
    // places. With fewer than two cells those fields keep their defaults.
    if (level.cells.size() >= 2) {
        level.firstRow = level.cells[0].row;
        level.firstCol = level.cells[0].col;
        level.secondRow = level.cells[1].row;
        level.secondCol = level.cells[1].col;
    }
    return level;
}

bool EditorBoard::FromLevel(const LevelData& level, EditorBoard& out, std::string& why) {
    // Must come before any cell is set, since the grid has room only up to the largest side.
    if (level.rows < kMinSide || level.cols < kMinSide || level.rows > kMaxSide || level.cols > kMaxSide) {
        why = "the editor takes boards of 2 to 7 rows and columns, this one is " + std::to_string(level.rows) + " x " +
              std::to_string(level.cols);
        return false;
    }
    // Ids index the models array further down, so too high an id has to be turned away here.
    if (level.HighestId() > kMaxId) {
        why = "the editor takes ids up to 12, this board has " + std::to_string(level.HighestId());
        return false;
    }
    // Filled aside and copied out at the end, so a refused level leaves the caller's board as it
    // was.
    EditorBoard board;
    board.rows = level.rows;
    board.cols = level.cols;
    // Diagonal neighbours stand spacing times the square root of 2 apart: a spacing of 1 puts them
    // about 1.41 away. They count as neighbours when that is below the threshold.
    board.diagonal = level.spacing * std::sqrt(2.0f) < LevelBoard::kNeighbourThreshold;
    board.dice = level.dice;
    board.largeNumbers = level.largeNumbers;
    // Drops the names the constructor put in, which would otherwise stay on ids above this level's
    // highest.
    board.models = {};
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c) {
            const LevelCell* cell = level.CellAt(r, c);
            board.Set(r, c, !cell ? kHole : cell->off ? kOff : cell->id);
        }
    for (int id = 1; id <= level.HighestId(); ++id) board.models[static_cast<size_t>(id)] = level.IdModel(id);
    out = board;
    return true;
}

std::string EditorBoard::Code() const {
    std::string code, error;
    LevelCode::Encode(Level(), code, error);  // a 7 x 7 board is far below the code's cap
    return code;
}

EditorBoard::Verdict EditorBoard::Judge() const {
    Verdict v;
    // The rules a level file must keep come first, in the file reader's words.
    LevelData checked;
    std::string error;
    // Writing the level and parsing it back puts the board through the same checks as a level
    // file.
    if (!LevelFile::Parse(LevelFile::Write(Level()), "board", checked, error)) {
        // Matches the name passed to Parse, so the two must change together. Searching backwards
        // from position 0 finds the prefix only at the very start; other messages are shown whole.
        const std::string prefix = "board: board: ";
        v.summary = "Not playable: " + (error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error);
        return v;
    }
    LevelBoard board;
    board.rows = rows;
    board.cols = cols;
    board.spacing = checked.spacing;
    board.instant = true;
    // The solver's board is a flat list read row by row, so the loops must keep this order. Only
    // off needs translating; ids and holes pass as they are.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) board.cells.push_back(At(r, c) == kOff ? LevelBoard::kOff : At(r, c));
    LevelSolver solver(board);
    if (!solver.Analyse(error)) {
        v.summary = "Cannot judge: " + error;
        return v;
    }
    const LevelRating& r = solver.Rating();
    // With stuckId 3 the dead-end message speaks of the 3s and a missing 4. Rating and first paths
    // are not filled in for a board that cannot be won.
    if (!r.winnable) {
        const std::string id = std::to_string(r.stuckId), next = std::to_string(r.stuckId + 1);
        v.summary = r.stuckAtDeadEnd ? "Not winnable: every path through the " + id + "s ends with no " + next +
                                           " beside it (a dead end)"
                                     : "Not winnable: the " + id + "s cannot all be joined in one path";
        return v;
    }
    v.winnable = true;
    v.summary = "Winnable";
    char rating[64];
    std::snprintf(rating, sizeof rating, "Rating: %s (%.1f)", LevelRating::Words(r.rating), r.rating);
    v.rating = rating;
    // The total is the sum of winning and losing paths: 3 winning and 5 losing read "3 of 8".
    v.firstPaths = "Winning first paths: " + Count(r.firstWinning) + " of " + Count(r.firstWinning + r.firstLosing);
    return v;
}
