/*
 * Generates a level for each seed it is given, checks it by replaying its own winning line and
 * asking the solver, and sums up the results as text. The seed alone picks the target, by its
 * remainder over the table of shapes. Levels that pass leave a rating and a trap depth in two
 * lists that grow together, and the summary is worked out from those lists.
 */
#include "LevelBatch.h"

#include <algorithm>
#include <cstdio>

#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelSolver.h"

// Seeds pick a row by position: with 12 rows, seed 1 takes the second and seed 12 the first.
// Adding, removing or moving a row therefore changes which level a seed gives.
const std::vector<LevelTarget>& LevelBatch::Targets() {
    // rows, cols, ids, minGroup, maxGroup, off, holes, diagonal, dice, large, instant
    static const std::vector<LevelTarget> targets = {
        {3, 3, 3, 2, 4, 0, 0, false, false, false, true},
        {4, 4, 5, 2, 5, 0, 0, false, false, false, true},
        {4, 4, 4, 2, 6, 0, 0, true, false, false, true},
        {5, 5, 7, 2, 5, 2, 1, false, false, false, true},
        {5, 5, 6, 2, 6, 0, 0, false, true, false, true},
        {5, 5, 6, 2, 6, 0, 1, false, false, true, true},
        {5, 5, 7, 2, 5, 0, 0, false, false, false, false},
        {6, 6, 9, 2, 6, 0, 0, false, false, false, true},
        {6, 6, 8, 2, 7, 1, 1, true, false, false, true},
        {7, 7, 12, 2, 6, 2, 1, false, false, false, true},
        {7, 7, 10, 2, 8, 0, 1, true, true, false, true},
        {6, 5, 8, 2, 6, 1, 1, false, false, true, false},
    };
    return targets;
}

bool LevelBatch::Add(uint64_t seed, std::string& error) {
    GeneratedLevel level;
    if (!LevelGenerator::Generate(seed, TargetFor(seed), level, error)) return false;
    LevelSolver solver(level.board);
    if (!solver.Analyse(error)) return false;
    int id = 0, merged = 0;
    // Replay must run first, as it sets the id that is compared next. A full win leaves that id
    // one past the board's highest; a line that stops early leaves no message, so one is filled in
    // below.
    if (!solver.Replay(level.line, id, merged, error) || id != level.board.HighestId() + 1 || !solver.Rating().winnable) {
        ++_failed;
        if (error.empty()) error = "the level cannot be won";
        return false;
    }
    _ratings.push_back(level.rating.rating);
    _traps.push_back(level.rating.trapDepth);
    return true;
}

std::string LevelBatch::Summary(double seconds) const {
    if (_ratings.empty()) return "no levels\n";
    std::vector<double> r = _ratings;
    std::sort(r.begin(), r.end());
    // Needs the sorted copy. The position is rounded down: with 10 ratings the median is the one
    // at index 4 (0.5 * 9 = 4.5).
    auto at = [&](double q) { return r[static_cast<size_t>(q * static_cast<double>(r.size() - 1))]; };
    double sum = 0;
    for (double v : r) sum += v;
    char buffer[256];
    std::string out;
    std::snprintf(buffer, sizeof buffer, "%d levels, all winnable: %s", Count(), AllWinnable() ? "yes" : "no");
    out += buffer;
    if (seconds > 0) {
        std::snprintf(buffer, sizeof buffer, "; %.3f ms per level", seconds * 1000 / static_cast<double>(Count()));
        out += buffer;
    }
    out += "\n";
    std::snprintf(buffer, sizeof buffer, "rating: min %.2f, 10%% %.2f, median %.2f, mean %.2f, 90%% %.2f, max %.2f\n",
                  r.front(), at(0.1), at(0.5), sum / static_cast<double>(r.size()), at(0.9), r.back());
    out += buffer;
    int buckets[7] = {};
    // Ratings are cut to whole numbers, so 2.7 counts under 2, and 6 or more share the last
    // bucket.
    for (double v : r) buckets[std::min(6, static_cast<int>(v))]++;
    out += "rating spread:";
    for (int b = 0; b < 7; ++b) {
        std::snprintf(buffer, sizeof buffer, " %s%d: %d", b == 6 ? ">=" : "", b, buckets[b]);
        out += buffer;
    }
    int traps[5] = {};
    // Shifted by one so that a depth of -1 lands in the "none" slot; depths of 3 and more share
    // slot 4.
    for (int t : _traps) traps[std::clamp(t + 1, 0, 4)]++;
    std::snprintf(buffer, sizeof buffer, "\ntrap depth: none %d, 0: %d, 1: %d, 2: %d, 3+: %d\n", traps[0], traps[1],
                  traps[2], traps[3], traps[4]);
    out += buffer;
    return out;
}
