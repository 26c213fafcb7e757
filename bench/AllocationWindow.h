#pragma once
// Heap allocations over stretches of a benchmark. Every program in bench/ that includes this
// header is built twice (see CMakeLists.txt): <name> times its runs with the C library's
// allocator untouched and counts nothing; <name>_allocations (MT_BENCH_COUNT_ALLOCATIONS)
// replaces the global operator new to count, and prints its runs' counters without their times,
// which the counting taxes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#ifndef MT_BENCH_COUNT_ALLOCATIONS
#define MT_BENCH_COUNT_ALLOCATIONS 0
#endif
#if MT_BENCH_COUNT_ALLOCATIONS
#include "AllocationCounter.h"
#endif

namespace mt::bench {

inline constexpr bool kCountingAllocations = MT_BENCH_COUNT_ALLOCATIONS != 0;

// Start opens a window and Stop closes it; the windows of one run add up. In timed builds every
// call does nothing and Report sets no counter.
class AllocationWindow {
public:
    void Start() {
#if MT_BENCH_COUNT_ALLOCATIONS
        _start = g_allocations.load(std::memory_order_relaxed);
#endif
    }
    void Stop() {
#if MT_BENCH_COUNT_ALLOCATIONS
        _total += g_allocations.load(std::memory_order_relaxed) - _start;
#endif
    }
    long long Total() const { return _total; }
    // The counter `name`: the allocations of every window so far over `per` (frames, touches...).
    void Report(benchmark::State& state, const std::string& name, double per) const {
        if constexpr (kCountingAllocations)
            state.counters[name] = per > 0 ? static_cast<double>(_total) / per : static_cast<double>(_total);
    }

private:
    long long _start = 0;
    long long _total = 0;
};

}  // namespace mt::bench
