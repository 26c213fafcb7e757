#include "puzzle/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "puzzle/LevelSolver.h"

namespace {

// The engine (mt19937_64) is the same everywhere; the standard's distributions and shuffle are
// not, so the native build (libstdc++) and the browser build (libc++) would make different
// boards from one seed. The daily puzzle needs the same board on both: these two are our own.
using Rng = std::mt19937_64;

// 0 to n - 1, without modulo bias (values past the last whole multiple of n are drawn again).
int Random(Rng& rng, int n) {
    const uint64_t range = static_cast<uint64_t>(n);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t v = rng();
    while (v >= limit) v = rng();
    return static_cast<int>(v % range);
}

// Fisher–Yates, from the back.
void Shuffle(std::vector<int>& v, Rng& rng) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(Random(rng, static_cast<int>(i)))]);
}

bool Connected(const LevelBoard& board, const std::vector<std::vector<int>>& near) {
    int first = -1, on = 0;
    for (size_t i = 0; i < board.cells.size(); ++i)
        if (board.cells[i] > 0) {
            ++on;
            if (first < 0) first = static_cast<int>(i);
        }
    if (first < 0) return false;
    std::vector<bool> seen(board.cells.size());
    std::vector<int> stack{first};
    seen[static_cast<size_t>(first)] = true;
    int reached = 0;
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        ++reached;
        for (int n : near[static_cast<size_t>(c)])
            if (!seen[static_cast<size_t>(n)]) {
                seen[static_cast<size_t>(n)] = true;
                stack.push_back(n);
            }
    }
    return reached == on;
}

// The unvisited cells still form one piece that the path's head can reach.
bool RestReachable(const std::vector<std::vector<int>>& near, const std::vector<bool>& used, int head, int left) {
    if (left == 0) return true;
    std::vector<bool> seen(used.size());
    std::vector<int> stack;
    for (int n : near[static_cast<size_t>(head)])
        if (!used[static_cast<size_t>(n)]) {
            stack.push_back(n);
            seen[static_cast<size_t>(n)] = true;
            break;  // one piece: start from any open neighbour
        }
    int reached = 0;
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        ++reached;
        for (int n : near[static_cast<size_t>(c)])
            if (!used[static_cast<size_t>(n)] && !seen[static_cast<size_t>(n)]) {
                seen[static_cast<size_t>(n)] = true;
                stack.push_back(n);
            }
    }
    return reached == left;
}

// A path through every on cell, or empty when the budget runs out.
std::vector<int> FindPath(const LevelBoard& board, const std::vector<std::vector<int>>& near, Rng& rng, int start) {
    int total = 0;
    for (int id : board.cells) total += id > 0 ? 1 : 0;
    std::vector<bool> used(board.cells.size());
    std::vector<int> path{start};
    used[static_cast<size_t>(start)] = true;
    // Candidates of each depth, best first; popped as they are tried.
    std::vector<std::vector<int>> options;
    int budget = 20000;
    auto order = [&](int head) {
        std::vector<std::pair<int, int>> scored;  // (open neighbours, random) per candidate
        for (int n : near[static_cast<size_t>(head)]) {
            if (used[static_cast<size_t>(n)]) continue;
            int open = 0;
            for (int m : near[static_cast<size_t>(n)]) open += used[static_cast<size_t>(m)] ? 0 : 1;
            scored.emplace_back(open * 64 + Random(rng, 64), n);
        }
        std::sort(scored.begin(), scored.end(), std::greater<>());  // popped from the back: fewest first
        std::vector<int> out;
        for (const auto& s : scored) out.push_back(s.second);
        return out;
    };
    options.push_back(order(start));
    while (static_cast<int>(path.size()) < total) {
        if (--budget < 0) return {};
        if (options.back().empty()) {
            options.pop_back();
            used[static_cast<size_t>(path.back())] = false;
            path.pop_back();
            if (path.empty()) return {};
            continue;
        }
        const int next = options.back().back();
        options.back().pop_back();
        used[static_cast<size_t>(next)] = true;
        path.push_back(next);
        if (!RestReachable(near, used, next, total - static_cast<int>(path.size()))) {
            used[static_cast<size_t>(next)] = false;
            path.pop_back();
            continue;
        }
        options.push_back(order(next));
    }
    return path;
}

// Random moves that keep a path through every cell: join an end to one of its neighbours on the
// path and reverse the stretch between them.
void Backbite(std::vector<int>& path, const std::vector<std::vector<int>>& near, Rng& rng, int moves) {
    const int n = static_cast<int>(path.size());
    if (n < 3) return;
    std::vector<int> pos(near.size(), -1);
    for (int i = 0; i < n; ++i) pos[static_cast<size_t>(path[static_cast<size_t>(i)])] = i;
    for (int m = 0; m < moves; ++m) {
        const bool back = Random(rng, 2) == 1;
        const int end = back ? path.back() : path.front();
        const auto& options = near[static_cast<size_t>(end)];
        const int i = pos[static_cast<size_t>(options[static_cast<size_t>(Random(rng, static_cast<int>(options.size())))])];
        if (back) {
            if (i == n - 2) continue;
            std::reverse(path.begin() + i + 1, path.end());
            for (int k = i + 1; k < n; ++k) pos[static_cast<size_t>(path[static_cast<size_t>(k)])] = k;
        } else {
            if (i == 1) continue;
            std::reverse(path.begin(), path.begin() + i);
            for (int k = 0; k < i; ++k) pos[static_cast<size_t>(path[static_cast<size_t>(k)])] = k;
        }
    }
}

// Run lengths: id 1 at least two cells, every run between minGroup and maxGroup, adding up to n.
bool RunLengths(const LevelTarget& t, int n, Rng& rng, std::vector<int>& runs) {
    runs.assign(static_cast<size_t>(t.ids), std::max(1, t.minGroup));
    runs[0] = std::max(2, t.minGroup);
    int left = n;
    for (int r : runs) left -= r;
    if (left < 0) return false;
    while (left > 0) {
        std::vector<int> open;
        for (int i = 0; i < t.ids; ++i)
            if (runs[static_cast<size_t>(i)] < t.maxGroup) open.push_back(i);
        if (open.empty()) return false;
        ++runs[static_cast<size_t>(open[static_cast<size_t>(Random(rng, static_cast<int>(open.size())))])];
        --left;
    }
    return true;
}

}  // namespace

bool LevelGenerator::Generate(uint64_t seed, const LevelTarget& t, GeneratedLevel& out, std::string& error) {
    out = GeneratedLevel{};
    if (t.rows < 1 || t.cols < 1 || t.rows > kMaxSide || t.cols > kMaxSide || t.rows * t.cols < 2) {
        error = "the board must be between 1 × 2 and " + std::to_string(kMaxSide) + " × " + std::to_string(kMaxSide);
        return false;
    }
    const int n = t.rows * t.cols - t.offCells - t.holes;
    if (t.offCells < 0 || t.holes < 0 || t.ids < 1 || t.minGroup < 1 || t.maxGroup < std::max(2, t.minGroup) ||
        t.maxGroup + 1 > LevelSolver::kMaxGroup) {
        error = "ids, off cells and holes must be positive, and groups between 1 and " +
                std::to_string(LevelSolver::kMaxGroup - 1) + " cells";
        return false;
    }
    const int fewest = std::max(2, t.minGroup) + (t.ids - 1) * t.minGroup;
    const int most = t.ids * t.maxGroup;
    if (n < fewest || n > most) {
        error = std::to_string(n) + " cells cannot make " + std::to_string(t.ids) + " ids of " +
                std::to_string(t.minGroup) + " to " + std::to_string(t.maxGroup) + " cells";
        return false;
    }
    Rng rng(seed * 0x9E3779B97F4A7C15ull + 0x51ED27);
    for (int attempt = 0; attempt < 400; ++attempt) {
        LevelBoard board;
        board.rows = t.rows;
        board.cols = t.cols;
        board.spacing = t.diagonal ? LevelBoard::kDiagonalSpacing : 2.0f;
        board.instant = t.instant;
        board.cells.assign(static_cast<size_t>(t.rows * t.cols), 1);
        std::vector<int> places(board.cells.size());
        for (size_t i = 0; i < places.size(); ++i) places[i] = static_cast<int>(i);
        Shuffle(places, rng);
        for (int i = 0; i < t.offCells + t.holes; ++i)
            board.cells[static_cast<size_t>(places[static_cast<size_t>(i)])] =
                i < t.offCells ? LevelBoard::kOff : LevelBoard::kHole;
        const auto near = board.Neighbours();
        if (!Connected(board, near)) continue;
        // Without diagonals the board is a chessboard: a path alternates colours, so it can
        // only cover the cells when the two colours differ by one at most, and must start on
        // the larger colour.
        int light = 0, dark = 0;
        std::vector<int> on;
        for (size_t i = 0; i < board.cells.size(); ++i) {
            if (board.cells[i] <= 0) continue;
            on.push_back(static_cast<int>(i));
            ((board.Row(static_cast<int>(i)) + board.Col(static_cast<int>(i))) % 2 ? dark : light)++;
        }
        std::vector<int> starts = on;
        if (!t.diagonal) {
            if (std::abs(light - dark) > 1) continue;
            if (light != dark)
                std::erase_if(starts, [&](int c) { return ((board.Row(c) + board.Col(c)) % 2 == 1) != (dark > light); });
        }
        std::vector<int> path = FindPath(board, near, rng, starts[static_cast<size_t>(Random(rng, static_cast<int>(starts.size())))]);
        if (path.empty()) continue;
        Backbite(path, near, rng, n * n);
        std::vector<int> runs;
        if (!RunLengths(t, n, rng, runs)) break;
        size_t at = 0;
        out.line.clear();
        for (int id = 1; id <= t.ids; ++id) {
            std::vector<int> drawn;
            if (id > 1) drawn.push_back(path[at - 1]);
            for (int k = 0; k < runs[static_cast<size_t>(id - 1)]; ++k, ++at) {
                board.cells[static_cast<size_t>(path[at])] = id;
                drawn.push_back(path[at]);
            }
            out.line.push_back(drawn);
        }
        out.board = board;
        LevelSolver solver(out.board);
        if (!solver.Analyse(error)) return false;
        out.rating = solver.Rating();
        return true;
    }
    error = "no board found for this target (too many holes, or holes that cut the board)";
    return false;
}

bool LevelGenerator::GenerateNear(uint64_t seed, const LevelTarget& target, int tries, double rating,
                                  GeneratedLevel& out, std::string& error) {
    bool found = false;
    double best = 0;
    for (int i = 0; i < std::max(1, tries); ++i) {
        GeneratedLevel level;
        if (!Generate(seed + static_cast<uint64_t>(i), target, level, error)) return false;
        const double score = rating < 0 ? -level.rating.rating : std::abs(level.rating.rating - rating);
        if (!found || score < best) {
            out = level;
            best = score;
            found = true;
        }
    }
    return found;
}
