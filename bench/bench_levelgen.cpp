// The level generator's run over seeds 1 to 1000: time per level (board, path, runs, and the
// solver's rating), and the spread of the ratings it makes; the daily puzzle's boards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <chrono>
#include <vector>

#include "LevelBatch.h"
#include "puzzle/DailyPuzzle.h"
#include "puzzle/LevelSolver.h"

namespace {

void BM_Generate1000Levels(benchmark::State& state) {
    LevelBatch last;
    for (auto _ : state) {
        LevelBatch batch;
        std::string error;
        for (uint64_t seed = 1; seed <= 1000; ++seed)
            if (!batch.Add(seed, error)) {
                state.SkipWithError(("seed " + std::to_string(seed) + ": " + error).c_str());
                return;
            }
        benchmark::DoNotOptimize(batch.Count());
        last = batch;
    }
    std::vector<double> r = last.Ratings();
    std::sort(r.begin(), r.end());
    state.counters["levels"] = static_cast<double>(r.size());
    state.counters["per_level"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rating_median"] = r[r.size() / 2];
    state.counters["rating_p90"] = r[r.size() * 9 / 10];
    state.counters["rating_max"] = r.back();
    static bool printed = false;  // the library runs the function more than once
    if (!printed) std::fprintf(stderr, "%s", last.Summary(0).c_str());
    printed = true;
}
BENCHMARK(BM_Generate1000Levels)->Unit(benchmark::kMillisecond);

// Making and proving the daily board of one day, over a year of days: the time of one day's
// board is what the map waits for. The 7 x 7 days (Saturday, Sunday) are timed apart: they are
// the largest boards and the goal is stated for them.
void DailyBoards(benchmark::State& state, bool sevenOnly) {
    CalendarDate first;
    std::string error;
    CalendarDate::Parse("2027-01-04", first, error);
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < 364; ++i) {
            const CalendarDate day = first.Plus(i);
            if (sevenOnly && day.Weekday() < 5) continue;
            GeneratedLevel level;
            const auto start = std::chrono::steady_clock::now();
            if (!DailyPuzzle::Make(day, level, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            benchmark::DoNotOptimize(level.board.cells.data());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["days"] = static_cast<double>(ms.size());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
}
void BM_DailyBoardEveryDay(benchmark::State& state) { DailyBoards(state, false); }
void BM_DailyBoard7x7Days(benchmark::State& state) { DailyBoards(state, true); }
BENCHMARK(BM_DailyBoardEveryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailyBoard7x7Days)->Unit(benchmark::kMillisecond);

// The load-time check that a level can be won at all, on the largest board it judges (7 x 7)
// with groups as large as the solver takes (a merged cell joins the next group): ids in a snake
// of 16, 15, 15 and 3 cells, or in rows (blocks with many more paths through them). Argument
// 0, 2: winnable; 1, 3: lost, the 48th cell a 5 that splits the 4s, so every line through the
// 3s is searched.
// The game caps the check at 50 ms and leaves a board it has not judged by then alone.
void BM_JudgeAtLoad(benchmark::State& state) {
    LevelBoard board;
    board.rows = board.cols = 7;
    board.cells.resize(49);
    for (int i = 0; i < 49; ++i) {
        const int row = i / 7, col = row % 2 && state.range(0) < 2 ? 6 - i % 7 : i % 7;
        board.cells[static_cast<size_t>(row * 7 + col)] = i < 16 ? 1 : i < 31 ? 2 : i < 46 ? 3 : 4;
    }
    if (state.range(0) % 2) board.cells[6 * 7 + 5] = 5;  // the 48th cell either way
    std::vector<int> path;
    LevelSolver::Hint answer = LevelSolver::Hint::TooLarge;
    for (auto _ : state) {
        LevelSolver solver(board);
        answer = solver.NextWinningPath(1, path);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["lost"] = answer == LevelSolver::Hint::Lost;
}
BENCHMARK(BM_JudgeAtLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
