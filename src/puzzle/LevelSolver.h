#pragma once
// Plays a level through every possible line of merges. After a merge only its last cell matters
// (every other cell of the path leaves the board), so a position is the current id and the cell
// the previous merge ended on; the complete paths through a group are counted with a bitmask
// walk over its cells.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/LevelBoard.h"
#include "puzzle/LevelRating.h"

class LevelSolver {
public:
    static constexpr int kMaxGroup = 16;

    explicit LevelSolver(const LevelBoard& board);

    // Works out everything below; false (with a message) for a board the solver cannot take.
    bool Analyse(std::string& error);
    const LevelRating& Rating() const { return _rating; }

    // A winning line from the start, or from a position (merged = -1 before the first merge):
    // one path of cell indices per id, in drawing order. Empty when there is none.
    std::vector<std::vector<int>> WinningLine(int id = 1, int merged = -1) const;
    bool CanWinFrom(int id, int merged) const;

    // Draws cell sequences one after another as a finger would (each step joins the next cell
    // or, back onto the cell before the last, cuts back) and merges each; id and merged give
    // the position afterwards. False, with a message naming the drawing and step, when a step
    // is not allowed, a drawing leaves cells of its id out, or a merge dead-ends.
    bool Replay(const std::vector<std::vector<int>>& drawings, int& id, int& merged, std::string& error) const;

private:
    struct Position {
        bool win = false;
        double blind = 0, careful = 0, orders = 0;
        int survival = 0;                        // most merges left when the position is lost
        std::vector<std::pair<int, double>> ends;  // last cell of a complete path, number of paths
    };

    std::vector<int> Members(int id, int merged) const;
    // Number of paths through all members ending at each member (dp laid out [mask][member]).
    bool CountPaths(const std::vector<int>& members, std::vector<double>& dp) const;
    bool HasNextNeighbour(int cell, int id) const;
    const Position& Evaluate(int id, int merged);
    std::vector<int> PathEndingAt(int id, int merged, int end) const;
    void FindTraps(int id, int merged, std::map<std::pair<int, int>, bool>& seen);

    const LevelBoard& _board;
    std::vector<std::vector<int>> _near;
    int _highest = 0;
    bool _tooLarge = false;
    std::map<std::pair<int, int>, Position> _positions;
    LevelRating _rating;
};
