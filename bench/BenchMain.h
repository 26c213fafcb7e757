#pragma once
// The main of the benchmark programs that count allocations in a build of their own
// (AllocationWindow.h): timed builds run as BENCHMARK_MAIN does; counting builds print counters
// only, and run each benchmark for a shorter while by default (a count per frame or per touch
// needs no long run; a --benchmark_min_time given on the command line still wins).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationWindow.h"
#include "CountReporter.h"

namespace mt::bench {

inline int RunBenchmarks(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static char shortRuns[] = "--benchmark_min_time=0.1";
    if (kCountingAllocations) args.insert(args.begin() + (argc > 0 ? 1 : 0), shortRuns);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    if (kCountingAllocations) {
        CountReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace mt::bench

#define MT_BENCH_MAIN() \
    int main(int argc, char** argv) { return mt::bench::RunBenchmarks(argc, argv); }
