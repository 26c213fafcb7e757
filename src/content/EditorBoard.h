#pragma once
// The board the level editor holds: a grid of up to 7 x 7 places, each an id from 1 to 12, a hole
// or an off cell, the neighbour rule, the style, the numbers and a model per id. It becomes a
// level (to play, to share as a code, to save as a file) and judges itself with the puzzle
// library's solver: winnable or why not, the rating and the winning first paths.
#include <array>
#include <string>
#include <vector>

#include "content/LevelData.h"

class EditorBoard {
public:
    static constexpr int kMinSide = 2;
    static constexpr int kMaxSide = 7;
    static constexpr int kMaxId = 12;
    // Place values besides the ids.
    static constexpr int kHole = 0;  // no cell
    static constexpr int kOff = -1;  // a cell that takes no part
    // The key the editor's last board is kept under, as a level code.
    static constexpr const char* kStoredKey = "Editor Level";

    int rows = 4;
    int cols = 4;
    bool diagonal = false;
    bool dice = false;
    bool largeNumbers = false;
    std::array<std::string, kMaxId + 1> models;  // by id; entry 0 unused

    // A small board that can be won, with the first chapter's models.
    EditorBoard();

    int At(int row, int col) const { return _places[static_cast<size_t>(row * kMaxSide + col)]; }
    void Set(int row, int col, int value) { _places[static_cast<size_t>(row * kMaxSide + col)] = value; }
    // What a tap makes of a place: the next id, after 12 a hole, then off, then 1 again.
    static int Next(int value);
    // Places outside the rows and columns keep their values, so a board shrunk and grown back
    // is the same.
    void Resize(int newRows, int newCols);

    LevelData Level() const;
    // The board of a level (a code read back); false with the reason when it does not fit the
    // editor (larger than 7 x 7, ids past 12).
    static bool FromLevel(const LevelData& level, EditorBoard& out, std::string& why);
    std::string Code() const;

    struct Verdict {
        bool winnable = false;
        std::string summary;     // "Winnable", or why not
        std::string rating;      // "Rating: hard (2.3)", empty when not winnable
        std::string firstPaths;  // "Winning first paths: 2 of 4", empty when not winnable
    };
    Verdict Judge() const;

private:
    std::array<int, kMaxSide * kMaxSide> _places{};
};
