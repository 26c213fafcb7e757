/*
 * Plays a level forward along the solver's hints and collects the boards met, with the side
 * branches of each step. The walk ends at the last id or when no winning path comes back.
 */
#include "puzzle/HintWalk.h"

#include "puzzle/LevelSolver.h"

HintWalk::Board HintWalk::MergedInto(const Board& b, int end) {
    Board next = b;
    for (int& cell : next.board.cells)
        if (cell == b.id) cell = LevelBoard::kOff;
    // Written after the clearing loop, which also turned `end` off.
    next.board.cells[static_cast<size_t>(end)] = b.id + 1;
    next.id = b.id + 1;
    return next;
}

std::vector<HintWalk::Board> HintWalk::From(const LevelBoard& start) {
    std::vector<Board> out;
    Board b{start, 1};
    const int highest = start.HighestId();
    for (;;) {
        out.push_back(b);
        std::vector<int> path;
        LevelSolver solver(b.board);
        if (solver.NextWinningPath(b.id, path) != LevelSolver::Hint::Path || b.id == highest) break;
        for (int end : solver.CompleteEnds(b.id))
            if (end != path.back()) out.push_back(MergedInto(b, end));
        b = MergedInto(b, path.back());
    }
    return out;
}
