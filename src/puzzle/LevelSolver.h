#pragma once
// Plays a level through every possible line of merges. After a merge only its last cell matters
// (every other cell of the path leaves the board), so a position is the current id and the cell
// the previous merge ended on; the complete paths through a group are counted with a bitmask
// walk over its cells.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/LevelBoard.h"
#include "puzzle/LevelRating.h"

class LevelSolver {
public:
    static constexpr int kMaxGroup = 16;
    // The largest board a hint is worked out for, in rows and in columns.
    static constexpr int kHintMaxSide = 7;

    explicit LevelSolver(const LevelBoard& board);
    // It reads the board in place: a temporary would be gone before the first question.
    explicit LevelSolver(const LevelBoard&& board) = delete;

    // Works out everything below; false (with a message) for a board the solver cannot take.
    bool Analyse(std::string& error);
    const LevelRating& Rating() const { return _rating; }

    // A winning line from the start, or from a position (merged = -1 before the first merge):
    // one path of cell indices per id, in drawing order. Empty when there is none.
    std::vector<std::vector<int>> WinningLine(int id = 1, int merged = -1) const;
    bool CanWinFrom(int id, int merged) const;

    // The game's hint. The board is read as it stands in play (ids as they are now, cells merged
    // away off), with `id` current: the next path of a winning line, in drawing order. It only
    // asks whether a win exists (no counting, and no Analyse needed), so it answers fast, and
    // it keeps one table of the largest group's size (at most 2^kMaxGroup words) and one entry
    // per position; a board wider or taller than kHintMaxSide gets TooLarge at once.
    enum class Hint { Path, Lost, TooLarge };
    Hint NextWinningPath(int id, std::vector<int>& path);
    // Caps the next NextWinningPath at a moment: a search still going then answers TooLarge (the
    // board is not judged), so a check at a level's load never holds the game up.
    void SetDeadline(std::chrono::steady_clock::time_point deadline) { _deadline = deadline; }
    // The cells a complete path through the group of the position can end on (none for a group
    // too large to search).
    std::vector<int> CompleteEnds(int id, int merged = -1);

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
    // Bit b of adj[a]: members a and b are neighbours.
    void Adjacency(const std::vector<int>& members, std::vector<uint32_t>& adj) const;
    // Bit v of ends[mask]: some path through exactly the members of mask ends at member v.
    // Leaves the members' adjacency in _adjacency.
    void PathEnds(const std::vector<int>& members, std::vector<uint32_t>& ends);
    // 1 a win can be made from the position, 0 not, -1 a group too large to search.
    int WinsFrom(int id, int merged);
    bool HasNextNeighbour(int cell, int id) const;
    const Position& Evaluate(int id, int merged);
    std::vector<int> PathEndingAt(int id, int merged, int end) const;
    void FindTraps(int id, int merged, std::map<std::pair<int, int>, bool>& seen);

    const LevelBoard& _board;
    std::vector<std::vector<int>> _near;
    int _highest = 0;
    bool _tooLarge = false;
    std::map<std::pair<int, int>, Position> _positions;
    // The hint's search: per position (id, merged + 1) 0 unknown, else WinsFrom + 2; and the
    // path-ends table it reuses.
    std::vector<int8_t> _wins;
    std::vector<uint32_t> _ends;
    std::vector<uint32_t> _adjacency;
    std::chrono::steady_clock::time_point _deadline = std::chrono::steady_clock::time_point::max();
    LevelRating _rating;
};
