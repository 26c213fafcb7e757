#pragma once
// The boards a hint is asked about on a level: every board reached by following the hints from
// its start, and every board one other merge away from those (each other cell a complete path of
// the group can end on), each as the game holds it (ids as they are now, cells merged away off)
// with its current id. What the hint's benchmark and the page's timing read-out time.
#include <vector>

#include "puzzle/LevelBoard.h"

struct HintWalk {
    struct Board {
        LevelBoard board;
        int id = 1;
    };

    static std::vector<Board> From(const LevelBoard& start);
    // The board after the group of the current id merged into `end`: the rest of the group
    // leaves it.
    static Board MergedInto(const Board& b, int end);
};
