/*
 * Finds out whether and how a board can be won when each group must be joined in one path through
 * all its cells. A position is an id and the cell the previous group merged into, which is enough
 * because all earlier groups are gone by then. Analyse stores every position it reaches in
 * _positions, and CanWinFrom and WinningLine only read that, so it must run first. NextWinningPath
 * does a lighter search with its own memo, _wins, and shares the tables _ends and _adjacency with
 * CompleteEnds. Replay checks given drawings step by step without either search.
 */
#include "puzzle/LevelSolver.h"

#include <algorithm>
#include <bit>
#include <cmath>

LevelSolver::LevelSolver(const LevelBoard& board) : _board(board), _near(board.Neighbours()) {}

// The board itself is not changed by a merge: the merged cell still has its old id there and is
// added at the end of the list. With `merged` at -1 the group is just what the board shows.
std::vector<int> LevelSolver::Members(int id, int merged) const {
    std::vector<int> members;
    for (int i = 0; i < static_cast<int>(_board.cells.size()); ++i)
        if (_board.cells[static_cast<size_t>(i)] == id) members.push_back(i);
    if (merged >= 0) members.push_back(merged);
    return members;
}

// Counts paths by the set of cells they visit: dp[mask * g + v] is the number of paths through
// exactly the cells in `mask` that end on member v. For three cells A, B, C in a row the full mask
// 7 holds 1 for A, 0 for B and 1 for C. The table has 2^g * g entries, hence the limit on the
// group.
bool LevelSolver::CountPaths(const std::vector<int>& members, std::vector<double>& dp) const {
    const size_t g = members.size();
    if (g > kMaxGroup) return false;
    std::vector<uint32_t> adj;
    Adjacency(members, adj);
    const size_t masks = size_t{1} << g;
    dp.assign(masks * g, 0.0);
    for (size_t v = 0; v < g; ++v) dp[(size_t{1} << v) * g + v] = 1;
    // Adding a cell makes the mask a larger number, so going upward each entry is finished before
    // it is read.
    for (size_t mask = 1; mask < masks; ++mask) {
        for (size_t v = 0; v < g; ++v) {
            const double n = dp[mask * g + v];
            if (n == 0) continue;
            // Walks the neighbours not yet on the path; next &= next - 1 drops the lowest set bit.
            for (uint32_t next = adj[v] & ~static_cast<uint32_t>(mask); next; next &= next - 1) {
                const size_t u = static_cast<size_t>(std::countr_zero(next));
                dp[(mask | (size_t{1} << u)) * g + u] += n;
            }
        }
    }
    return true;
}

// Bit b of adj[a] is set when members a and b touch. Bits follow the order of `members`, so masks
// and adjacency are only valid together with the list they were built from.
void LevelSolver::Adjacency(const std::vector<int>& members, std::vector<uint32_t>& adj) const {
    const size_t g = members.size();
    adj.assign(g, 0);
    for (size_t a = 0; a < g; ++a)
        for (int n : _near[static_cast<size_t>(members[a])])
            for (size_t b = 0; b < g; ++b)
                if (members[b] == n) adj[a] |= 1u << b;
}

// The same walk over masks as CountPaths, but it keeps one bit per possible last cell instead of a
// count, which is enough to ask whether a path exists. The caller checks the group size. Each call
// overwrites _adjacency, and `ends` too when that is _ends.
void LevelSolver::PathEnds(const std::vector<int>& members, std::vector<uint32_t>& ends) {
    const size_t g = members.size();
    std::vector<uint32_t>& adj = _adjacency;
    Adjacency(members, adj);
    const size_t masks = size_t{1} << g;
    ends.assign(masks, 0);
    for (size_t v = 0; v < g; ++v) ends[size_t{1} << v] = 1u << v;
    for (size_t mask = 1; mask < masks; ++mask)
        for (uint32_t at = ends[mask]; at; at &= at - 1) {
            const uint32_t v = static_cast<uint32_t>(std::countr_zero(at));
            for (uint32_t next = adj[v] & ~static_cast<uint32_t>(mask); next; next &= next - 1) {
                const uint32_t u = static_cast<uint32_t>(std::countr_zero(next));
                ends[mask | (size_t{1} << u)] |= 1u << u;
            }
        }
}

// Reads the ids of the starting board. That holds in later positions as well, because cells merged
// so far carry ids no higher than the current one and cannot pass for the next.
bool LevelSolver::HasNextNeighbour(int cell, int id) const {
    for (int n : _near[static_cast<size_t>(cell)])
        if (_board.cells[static_cast<size_t>(n)] == id) return true;
    return false;
}

// Solves a position by solving each position its complete paths lead to, once per pair of id and
// merged cell. Chances are weighted by the number of paths to each last cell, not by the number of
// last cells.
const LevelSolver::Position& LevelSolver::Evaluate(int id, int merged) {
    const auto key = std::make_pair(id, merged);
    if (auto it = _positions.find(key); it != _positions.end()) return it->second;
    Position p;
    const std::vector<int> members = Members(id, merged);
    std::vector<double> dp;
    if (!CountPaths(members, dp)) {
        _tooLarge = true;
        // Stored as a loss only to end the recursion; _tooLarge makes Analyse report failure
        // instead of a rating.
        return _positions[key] = p;
    }
    const size_t g = members.size();
    const size_t full = (size_t{1} << g) - 1;
    // The full mask holds the paths that join the whole group.
    for (size_t v = 0; v < g; ++v)
        if (dp[full * g + v] > 0) p.ends.emplace_back(members[v], dp[full * g + v]);
    double total = 0, safeTotal = 0, blind = 0, careful = 0;
    int survival = 0;
    for (const auto& [end, count] : p.ends) {
        total += count;
        // After the last id there is nothing left to touch, so every complete path wins.
        if (id == _highest) {
            p.win = true;
            safeTotal += count;
            blind += count;
            careful += count;
            p.orders += count;
            continue;
        }
        // A dead end that shows at once counts in `total` but not in safeTotal, as a careful
        // player avoids it.
        if (!HasNextNeighbour(end, id + 1)) {
            survival = std::max(survival, 1);
            continue;
        }
        const Position& next = Evaluate(id + 1, end);
        safeTotal += count;
        blind += count * next.blind;
        careful += count * next.careful;
        p.orders += count * next.orders;
        p.win = p.win || next.win;
        survival = std::max(survival, 1 + next.survival);
    }
    // Say two paths end in a dead end, one leads to a sure win and one to a sure loss later on.
    // Then blind is 1 / 4 and careful is 1 / 2.
    p.blind = total > 0 ? blind / total : 0;
    p.careful = safeTotal > 0 ? careful / safeTotal : 0;
    // Survival is the number of merges still possible in a lost position, so it is 0 for one that
    // can be won.
    p.survival = p.win ? 0 : survival;
    return _positions[key] = p;
}

// Goes only through positions that can still be won, so each lost one it meets is the result of
// one wrong path. The lookups with at() cannot miss: Evaluate has entered each end that touches
// the next id.
void LevelSolver::FindTraps(int id, int merged, std::map<std::pair<int, int>, bool>& seen) {
    // The last group has no wrong complete path, so the walk stops there; `seen` keeps shared
    // positions from being walked twice.
    if (id >= _highest || seen[{id, merged}]) return;
    seen[{id, merged}] = true;
    for (const auto& [end, count] : _positions.at({id, merged}).ends) {
        if (!HasNextNeighbour(end, id + 1)) continue;
        const Position& next = _positions.at({id + 1, end});
        if (next.win)
            FindTraps(id + 1, end, seen);
        else
            _rating.trapDepth = std::max(_rating.trapDepth, next.survival);
    }
}

bool LevelSolver::Analyse(std::string& error) {
    _positions.clear();
    _rating = LevelRating{};
    _highest = _board.HighestId();
    if (_highest < 1) {
        error = "the board holds no cell";
        return false;
    }
    for (int id : _board.cells) _rating.cells += id > 0 ? 1 : 0;
    _rating.ids = _highest;
    const Position& start = Evaluate(1, -1);
    if (_tooLarge) {
        error = "a group has more than " + std::to_string(kMaxGroup) + " cells to join";
        return false;
    }
    // Counted over reached positions rather than over the board, so the merged cell is included.
    for (const auto& [key, p] : _positions)
        _rating.largestGroup = std::max(_rating.largestGroup, static_cast<int>(Members(key.first, key.second).size()));
    _rating.winnable = start.win;
    _rating.winningOrders = start.orders;
    _rating.blindChance = start.blind;
    _rating.carefulChance = start.careful;
    // A careful chance of 0.125 gives 3. A chance of 1 gives minus zero, which max turns into
    // plain 0; a board with no way to win gets infinity.
    _rating.rating = start.careful > 0 ? std::max(0.0, -std::log2(start.careful)) : INFINITY;
    for (const auto& [end, count] : start.ends) {
        // HasNextNeighbour must come first, because a dead end has no entry for at() to find.
        const bool wins = _highest == 1 ||
                          (HasNextNeighbour(end, 2) && _positions.at({2, end}).win);
        (wins ? _rating.firstWinning : _rating.firstLosing) += count;
    }
    if (start.win) {
        std::map<std::pair<int, int>, bool> seen;
        FindTraps(1, -1, seen);
    } else {
        // Every reachable position was evaluated: the furthest id is where every line stops.
        for (const auto& [key, p] : _positions) {
            // A further id clears the flag, so in the end it speaks for the furthest id alone.
            if (key.first > _rating.stuckId) _rating.stuckAtDeadEnd = false;
            if (key.first >= _rating.stuckId) _rating.stuckAtDeadEnd = _rating.stuckAtDeadEnd || !p.ends.empty();
            _rating.stuckId = std::max(_rating.stuckId, key.first);
        }
    }
    return true;
}

// A position that Analyse did not reach counts as lost.
bool LevelSolver::CanWinFrom(int id, int merged) const {
    if (id > _highest) return true;  // the last group is merged
    auto it = _positions.find({id, merged});
    return it != _positions.end() && it->second.win;
}

// Rebuilds one path from the counts, last cell first. `end` must be a last cell with at least one
// complete path, as those in Position::ends are; then every step back finds a cell before it.
std::vector<int> LevelSolver::PathEndingAt(int id, int merged, int end) const {
    const std::vector<int> members = Members(id, merged);
    std::vector<double> dp;
    CountPaths(members, dp);
    const size_t g = members.size();
    size_t v = static_cast<size_t>(std::find(members.begin(), members.end(), end) - members.begin());
    size_t mask = (size_t{1} << g) - 1;
    std::vector<int> path{end};
    while (std::popcount(mask) > 1) {
        // Take v off and look for a cell that ends a path through the rest and touches v. In a row
        // A, B, C ending on C, the rest {A, B} can end on A or on B, but only B touches C, so both
        // tests are needed.
        const size_t before = mask ^ (size_t{1} << v);
        for (size_t u = 0; u < g; ++u) {
            if (!(before >> u & 1) || dp[before * g + u] == 0) continue;
            const auto& near = _near[static_cast<size_t>(members[u])];
            if (std::find(near.begin(), near.end(), members[v]) == near.end()) continue;
            path.push_back(members[u]);
            v = u;
            break;
        }
        mask = before;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Returns an empty line when the position is lost or was not evaluated. Otherwise each pass adds
// one group's path, and its last cell becomes the merged cell of the next.
std::vector<std::vector<int>> LevelSolver::WinningLine(int id, int merged) const {
    std::vector<std::vector<int>> line;
    while (id <= _highest) {
        auto it = _positions.find({id, merged});
        if (it == _positions.end() || !it->second.win) return {};
        // Of the winning last cells, take the one that leaves the most ways to win.
        int best = -1;
        double bestOrders = -1;
        for (const auto& [end, count] : it->second.ends) {
            double orders = 0;
            if (id == _highest) {
                orders = 1;
            } else if (HasNextNeighbour(end, id + 1)) {
                const Position& next = _positions.at({id + 1, end});
                orders = next.win ? next.orders : 0;
            }
            // The strict comparison keeps the first of equal ends.
            if (orders > 0 && orders > bestOrders) {
                best = end;
                bestOrders = orders;
            }
        }
        line.push_back(PathEndingAt(id, merged, best));
        merged = best;
        ++id;
    }
    return line;
}

// On return `id` and `merged` give the position after the last drawing that merged, also when a
// later one fails.
bool LevelSolver::Replay(const std::vector<std::vector<int>>& drawings, int& id, int& merged,
                         std::string& error) const {
    // The drawings act on copies, so `ids` and `alive` change while the board stays as it was.
    std::vector<int> ids = _board.cells;
    std::vector<bool> alive(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) alive[i] = ids[i] > 0;
    id = 1;
    merged = -1;
    auto at = [&](int cell) {
        return "[" + std::to_string(_board.Row(cell)) + ", " + std::to_string(_board.Col(cell)) + "]";
    };
    for (size_t d = 0; d < drawings.size(); ++d) {
        const std::string name = "drawing " + std::to_string(d);
        const std::vector<int>& drawing = drawings[d];
        if (id > _highest) {
            error = name + ": the level is already won";
            return false;
        }
        if (drawing.empty()) {
            error = name + ": is empty";
            return false;
        }
        auto ours = [&](int cell) {
            return cell >= 0 && cell < static_cast<int>(ids.size()) && alive[static_cast<size_t>(cell)] &&
                   ids[static_cast<size_t>(cell)] == id;
        };
        if (!ours(drawing[0])) {
            error = name + ": starts on " + at(drawing[0]) + ", not a cell of id " + std::to_string(id);
            return false;
        }
        // A tap is accepted only as the final drawing and leaves the position as it is.
        if (drawing.size() == 1) {
            if (d + 1 < drawings.size()) {
                error = name + ": a tap merges nothing, so no drawing can follow it";
                return false;
            }
            return true;
        }
        std::vector<int> path{drawing[0]};
        for (size_t s = 1; s < drawing.size(); ++s) {
            const int cell = drawing[s];
            const std::string step = name + " step " + std::to_string(s) + " " + at(cell);
            // Going back one cell undoes the last step: A, B, C, B, D leaves the path A, B, D.
            // This must come before the test for repeated cells, which would refuse it.
            if (path.size() >= 2 && cell == path[path.size() - 2]) {
                path.pop_back();
                continue;
            }
            if (std::find(path.begin(), path.end(), cell) != path.end()) {
                error = step + ": back onto the path, but not onto the cell before the last";
                return false;
            }
            if (!ours(cell)) {
                error = step + ": not a cell of id " + std::to_string(id);
                return false;
            }
            const auto& near = _near[static_cast<size_t>(path.back())];
            if (std::find(near.begin(), near.end(), cell) == near.end()) {
                error = step + ": not next to " + at(path.back());
                return false;
            }
            path.push_back(cell);
        }
        size_t group = 0;
        for (size_t i = 0; i < ids.size(); ++i) group += alive[i] && ids[i] == id ? 1 : 0;
        // The size is checked again because steps back can shrink a long drawing to a single cell.
        if (path.size() < 2 || path.size() != group) {
            error = name + ": joins " + std::to_string(path.size()) + " of the " + std::to_string(group) +
                    " cells of id " + std::to_string(id);
            return false;
        }
        for (size_t i = 0; i + 1 < path.size(); ++i) alive[static_cast<size_t>(path[i])] = false;
        const int last = path.back();
        // The last cell stays alive and joins the next group, so it is counted there and must be
        // part of that drawing.
        ids[static_cast<size_t>(last)] = id + 1;
        if (id < _highest) {
            bool next = false;
            for (int n : _near[static_cast<size_t>(last)]) next = next || ids[static_cast<size_t>(n)] == id + 1;
            if (!next) {
                error = name + ": merges into a dead end at " + at(last);
                return false;
            }
        }
        merged = last;
        ++id;
    }
    return true;
}

// Answers 1 for a win, 0 for a loss and -1 for unknown, when a group is too large or time has run
// out. The memo adds 2 to each, so 0 there means not asked yet.
int LevelSolver::WinsFrom(int id, int merged) {
    // One row per id and one column per merged cell, with column 0 for none: on 25 cells, id 2
    // merged into cell 3 is 2 * 26 + 4 = 56.
    const size_t key = static_cast<size_t>(id) * (_board.cells.size() + 1) + static_cast<size_t>(merged + 1);
    if (_wins[key] != 0) return _wins[key] - 2;
    // Past the deadline nothing is known (and nothing is kept as known).
    if (std::chrono::steady_clock::now() > _deadline) return -1;
    const std::vector<int> members = Members(id, merged);
    if (members.size() > static_cast<size_t>(kMaxGroup)) {
        _wins[key] = -1 + 2;
        return -1;
    }
    PathEnds(members, _ends);
    // Read before the search below reuses the table.
    const uint32_t complete = members.empty() ? 0 : _ends[(size_t{1} << members.size()) - 1];
    int result = 0;
    for (uint32_t at = complete; at && result != 1; at &= at - 1) {
        const int end = members[static_cast<size_t>(std::countr_zero(at))];
        if (id == _highest) {
            result = 1;
        } else if (HasNextNeighbour(end, id + 1)) {
            const int next = WinsFrom(id + 1, end);
            // An unknown branch could hold the only win, so the answer turns unknown instead of
            // lost; a win found earlier has already ended the loop.
            result = next == -1 ? -1 : std::max(result, next);
            if (next == -1) break;
        }
    }
    _wins[key] = static_cast<int8_t>(result + 2);
    return result;
}

// Gives the first winning path in member order, not the one that leaves the most ways to win as
// WinningLine does. It needs no Analyse before it. TooLarge also stands for a search that ran out
// of time.
LevelSolver::Hint LevelSolver::NextWinningPath(int id, std::vector<int>& path) {
    path.clear();
    if (_board.rows > kHintMaxSide || _board.cols > kHintMaxSide) return Hint::TooLarge;
    _highest = _board.HighestId();
    if (id < 1 || id > _highest) return Hint::Lost;
    // Cleared on every call, so results left unknown by an earlier deadline are tried again.
    _wins.assign(static_cast<size_t>(_highest + 1) * (_board.cells.size() + 1), 0);
    // No merged cell is passed: the board must already show it with the current id, as
    // HintWalk::MergedInto leaves it.
    const std::vector<int> members = Members(id, -1);
    if (members.size() > static_cast<size_t>(kMaxGroup)) return Hint::TooLarge;
    if (members.size() < 2) return Hint::Lost;  // a lone cell merges nothing
    PathEnds(members, _ends);
    const uint32_t complete = members.empty() ? 0 : _ends[(size_t{1} << members.size()) - 1];
    int end = -1;
    // Loops over a copy of the bits, because WinsFrom fills _ends with the tables of other groups.
    for (uint32_t at = complete; at && end < 0; at &= at - 1) {
        const int cell = members[static_cast<size_t>(std::countr_zero(at))];
        if (id == _highest) {
            end = cell;
        } else if (HasNextNeighbour(cell, id + 1)) {
            const int next = WinsFrom(id + 1, cell);
            if (next == -1) return Hint::TooLarge;
            if (next == 1) end = cell;
        }
    }
    if (end < 0) return Hint::Lost;
    // Back from the chosen end through the table: each step to a member that ends a path
    // through the cells before it.
    PathEnds(members, _ends);
    const size_t g = members.size();
    size_t v = static_cast<size_t>(std::find(members.begin(), members.end(), end) - members.begin());
    size_t mask = (size_t{1} << g) - 1;
    path.push_back(end);
    while (std::popcount(mask) > 1) {
        // The same walk back as in PathEndingAt, with bits in place of counts. It relies on _ends
        // and _adjacency both belonging to this group again, which is why they are rebuilt after
        // the search.
        const size_t before = mask ^ (size_t{1} << v);
        for (uint32_t at = _ends[before]; at; at &= at - 1) {
            const size_t u = static_cast<size_t>(std::countr_zero(at));
            if (!(_adjacency[u] >> v & 1)) continue;
            path.push_back(members[u]);
            v = u;
            break;
        }
        mask = before;
    }
    std::reverse(path.begin(), path.end());
    return Hint::Path;
}

// The ends come in member order: by index on the board, with the merged cell last. An empty or too
// large group gives an empty list, the same as a group that no single path can join.
std::vector<int> LevelSolver::CompleteEnds(int id, int merged) {
    const std::vector<int> members = Members(id, merged);
    std::vector<int> out;
    if (members.empty() || members.size() > static_cast<size_t>(kMaxGroup)) return out;
    PathEnds(members, _ends);
    for (uint32_t at = _ends[(size_t{1} << members.size()) - 1]; at; at &= at - 1)
        out.push_back(members[static_cast<size_t>(std::countr_zero(at))]);
    return out;
}
