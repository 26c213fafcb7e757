/*
 * Receives finished runs from the benchmark library and writes one text row to stdout for each
 * measured run. The library calls ReportContext before the first ReportRuns, so the width stored
 * there lines up the header with the rows that follow.
 */
#pragma once
// Prints each run's counters (allocations, draw calls, triangles...) and no times: the counting
// builds' allocator taxes every allocation, so their times are not figures. Rates are times too
// and are left out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace mt::bench {

class CountReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override {
        _width = std::max<size_t>(context.name_field_width, 20);
        std::printf("Counts only (heap allocations counted by a replaced operator new; no times)\n");
        std::printf("%-*s %12s  counters\n", static_cast<int>(_width), "Benchmark", "Iterations");
        // Returning false would make the library run no benchmarks.
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also passes mean and median runs; these aggregates get
            // no row.
            if (run.run_type != Run::RT_Iteration) continue;
            std::string line;
            if (run.error_occurred) {
                line = "ERROR: " + run.error_message;
            } else {
                for (const auto& [name, counter] : run.counters) {
                    // Tests a single bit, so combined flags such as kIsIterationInvariantRate are
                    // dropped too.
                    if (counter.flags & benchmark::Counter::kIsRate) continue;
                    line += "  " + name + "=" + Format(counter.value);
                }
            }
            std::printf("%-*s %12lld %s\n", static_cast<int>(_width), run.benchmark_name().c_str(),
                        static_cast<long long>(run.iterations), line.c_str());
        }
        std::fflush(stdout);
    }

private:
    // Whole values below 1e15 in magnitude lose their decimals; fractions keep four below 10,
    // otherwise two: 36 gives 36, 2.5 gives 2.5000, 12.5 gives 12.50.
    static std::string Format(double v) {
        char text[64];
        if (std::nearbyint(v) == v && std::fabs(v) < 1e15) std::snprintf(text, sizeof text, "%.0f", v);
        else if (std::fabs(v) < 10) std::snprintf(text, sizeof text, "%.4f", v);
        else std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }

    size_t _width = 20;
};

}  // namespace mt::bench
