// The hint's answer time: every board reached by following hints from the start of every
// shipped level, and every board one other merge away from those (each other cell a complete
// path of the group can end on), each answered as the game answers it: the solver made for the
// board as it stands, then asked for the next path. Reports the spread over all boards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "puzzle/HintWalk.h"
#include "puzzle/LevelBoard.h"
#include "puzzle/LevelSolver.h"

namespace {

std::vector<HintWalk::Board> Positions() {
    std::vector<HintWalk::Board> out;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(MT_SHIPPED_LEVELS))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        LevelBoard board;
        std::string error;
        if (!LevelFile::LoadBoard(file.string(), board, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            continue;
        }
        for (HintWalk::Board& b : HintWalk::From(board)) out.push_back(std::move(b));
    }
    return out;
}

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

void BM_HintOnEveryBoardOfThePlayedLines(benchmark::State& state) {
    const std::vector<HintWalk::Board> positions = Positions();
    std::vector<double> us(positions.size(), 1e30), every;
    every.reserve(positions.size() * 20);
    std::vector<int> path;
    for (auto _ : state) {
        for (size_t i = 0; i < positions.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            LevelSolver solver(positions[i].board);
            benchmark::DoNotOptimize(solver.NextWinningPath(positions[i].id, path));
            const double t = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            us[i] = std::min(us[i], t);  // the fastest of the runs: the machine is shared
            every.push_back(t);
        }
    }
    state.counters["boards"] = static_cast<double>(positions.size());
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["max_us"] = Percentile(us, 1.0);
    // Every single answer, the slow ones the machine's load made included.
    state.counters["all_p99_us"] = Percentile(every, 0.99);
    state.counters["all_max_us"] = Percentile(every, 1.0);
}
BENCHMARK(BM_HintOnEveryBoardOfThePlayedLines)->Unit(benchmark::kMillisecond)->Iterations(20);

// The cap: a board over it is answered at once.
void BM_HintAboveTheCap(benchmark::State& state) {
    LevelBoard board;
    board.rows = board.cols = 8;
    for (int i = 0; i < 64; ++i) board.cells.push_back(i / 8 + 1);
    std::vector<int> path;
    for (auto _ : state) {
        LevelSolver solver(board);
        benchmark::DoNotOptimize(solver.NextWinningPath(1, path));
    }
}
BENCHMARK(BM_HintAboveTheCap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
