// The level generator's run over seeds 1 to 1000: time per level (board, path, runs, and the
// solver's rating), and the spread of the ratings it makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "LevelBatch.h"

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

}  // namespace

BENCHMARK_MAIN();
