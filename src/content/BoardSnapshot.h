#pragma once
// The board of the open level scene at one moment, as the sim's `state` record and the page's
// mergeTrail.state() report it: one reader of the scene and one writer of the record, so both
// say the same thing. To report more, add a field here and write it in Write.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

struct BoardSnapshot {
    struct Cell {
        int row = 0;
        int col = 0;
        int id = 0;
        // Takes no part any more: off from the start, merged away, or not shown at all.
        bool off = false;
        // The centre on screen in pixels, top-left origin, to a tenth.
        double x = 0;
        double y = 0;
        // The class of its model; empty for none.
        std::string model;
    };

    std::string screen;  // what the player looks at: "level", "map", "settings", ...
    int currentId = 0;   // 0 when no level scene is open
    int remaining = 0;   // cells of the current id not on the path
    std::vector<std::pair<int, int>> path;  // [row, col] from the pressed cell on
    std::vector<Cell> cells;  // every cell of the board, row by row
    bool gameOver = false;
    int hintsLeft = 0;     // hints the attempt has left
    bool canUndo = false;  // a merge to take back
    // The interface's buttons and panels that show, in screen pixels, top-left origin, to a
    // tenth: what a cell must not lie under.
    struct Part {
        std::string name;
        double x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<Part> ui;
    // The level editor, when it is open: its places ([row, col, value, x, y]: value an id, 0 a
    // hole, -1 off; screen pixels, top-left origin), what it says of the board and its link.
    nlohmann::ordered_json editor;

    static BoardSnapshot Take();
    // Adds "screen", "currentId", "remaining", "path", "cells" (each [row, col, id, off, x, y,
    // model], model null for none), "gameOver", "hintsLeft", "canUndo" and "ui" (each {"name",
    // "x", "y", "w", "h"}) to the record, in that order; then "editor" while the editor is open.
    void Write(nlohmann::ordered_json& record) const;
};
