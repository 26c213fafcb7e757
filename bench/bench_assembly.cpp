// Assembling a level scene at growing board sizes: building every object, waking it and running
// its first frame (the starts), as a scene load does, and the four frames after it; the time
// includes unloading the previous copy of the same board. Boards of k x k cells are generated from the largest shipped level (its
// colours, style and models, cycled), with groups of four cells per id, so only the size changes.
// The summary gives the cost per scene object and its ratio to the 6 x 6 board's. A board that
// cannot be built as meant (the level or a model's prefab missing from the data folder) stops
// the run rather than timing a smaller scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"
#include "content/LevelFile.h"
#include "content/LevelScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/core/Screen.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The load (with its first frame) and the four frames after it.
constexpr int kPhases = 5;
constexpr const char* kPhaseNames[kPhases] = {"load_us", "frame2_us", "frame3_us", "frame4_us", "frame5_us"};

bool Generated(int k, LevelData& level, std::string& error) {
    const std::string path = std::string(MT_DEFAULT_DATA_DIR) + "/levels/level08.json";
    if (!LevelFile::Load(path, level, error)) return false;
    const std::vector<LevelCell> shipped = level.cells;
    const int ids = std::max(1, static_cast<int>(level.colors.size()));
    level.rows = level.cols = k;
    level.cells.clear();
    for (int r = 0; r < k; ++r) {
        for (int c = 0; c < k; ++c) {
            LevelCell cell;
            cell.row = r;
            cell.col = c;
            // Pairs of rows snake into groups of four side neighbours.
            const int index = r / 2 * k * 2 + c * 2 + r % 2;
            cell.id = 1 + (index / 4) % ids;
            if (!shipped.empty()) cell.model = shipped[static_cast<size_t>(r * k + c) % shipped.size()].model;
            level.cells.push_back(cell);
        }
    }
    level.firstRow = level.firstCol = level.secondRow = level.secondCol = -1;
    level.hands.clear();
    level.wrongHand.clear();
    level.wrongHand1.clear();
    return true;
}

void BM_AssembleBoard(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    LevelData level;
    std::string error;
    if (!Generated(k, level, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string firstError;
    const mt::Log::SinkId sink = mt::Log::AddSink([&firstError](mt::LogLevel lv, std::string_view text) {
        if (lv == mt::LogLevel::Error && firstError.empty()) firstError = text;
    });
    mt::Screen::SetSize(1080, 1920);
    mt::Input::Reset();
    auto engine = std::make_unique<mt::Engine>();
    engine->scenes().SetBuildList({"boot", "board"});
    engine->scenes().RegisterBuilder("board", [&level](mt::Scene& s) { LevelScene::Build(s, level); });
    engine->scenes().LoadSceneNow(1);
    for (int i = 0; i < 3; ++i) engine->Step(kFrame);
    mt::Log::RemoveSink(sink);
    if (!firstError.empty()) {
        state.SkipWithError(firstError.c_str());
        return;
    }
    // Each iteration: the load with its first frame, then the four frames after it (the cells
    // collect their neighbours and the board arranges its groups there), each timed apart too.
    using Clock = std::chrono::steady_clock;
    double phase[kPhases] = {};
    for (auto _ : state) {
        Clock::time_point t = Clock::now();
        engine->scenes().LoadSceneNow(1);
        engine->Step(kFrame);
        for (int f = 0; f < kPhases; ++f) {
            if (f > 0) engine->Step(kFrame);
            const Clock::time_point now = Clock::now();
            phase[f] += std::chrono::duration<double, std::micro>(now - t).count();
            t = now;
        }
    }
    for (int f = 0; f < kPhases; ++f)
        state.counters[kPhaseNames[f]] = benchmark::Counter(phase[f], benchmark::Counter::kAvgIterations);
    const double objects = static_cast<double>(engine->scenes().GetActiveScene().objectCount());
    state.counters["objects"] = objects;
    // Live tweens once the board is up: the models' sequences of one copy, none left of the last.
    const mt::TweenManager* tweens = mt::TweenManager::Current();
    state.counters["tweens"] = tweens ? static_cast<double>(tweens->LiveNodeCount()) : 0.0;
    state.counters["us/object"] = benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    engine.reset();
}
BENCHMARK(BM_AssembleBoard)->Arg(3)->Arg(6)->Arg(12)->Arg(18)->Arg(24)->Unit(benchmark::kMicrosecond);

// The table takes each board's fastest repetition: on a shared machine others' load only adds
// time, so the fastest run is the one that repeats. The slowest is shown beside it.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto objects = run.counters.find("objects");
            if (objects == run.counters.end() || run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const double us = run.GetAdjustedRealTime();  // microseconds, the benchmark's unit
            Row* row = nullptr;
            for (Row& r : _rows)
                if (r.args == run.run_name.args) row = &r;
            if (!row) row = &_rows.emplace_back(Row{run.run_name.args, us * 2, 0, objects->second.value, {}});
            if (us < row->fastest) {
                row->fastest = us;
                for (int f = 0; f < kPhases; ++f) {
                    const auto c = run.counters.find(kPhaseNames[f]);
                    row->phases[f] = c == run.counters.end() ? 0 : c->second.value;
                }
            }
            row->slowest = std::max(row->slowest, us);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (_rows.empty()) return;
        std::printf("\nAssembly per scene object, the load and the four frames after it (targets: within 1.1x of\n"
                    "6 x 6 at 24 x 24; 24 x 24 under 2 ms in all). The fastest of the repetitions, its phases, and the\n"
                    "slowest repetition's total.\n");
        std::printf("%-8s %8s %10s %10s %8s %8s %8s %8s %10s %8s %10s\n", "board", "objects", "total us", "load us",
                    "frame 2", "frame 3", "frame 4", "frame 5", "us/object", "ratio", "slowest us");
        const Row* base = &_rows.front();
        for (const Row& r : _rows)
            if (r.args == "6") base = &r;
        const double basePer = base->fastest / base->objects;
        for (const Row& r : _rows) {
            const double per = r.fastest / r.objects;
            std::printf("%-8s %8.0f %10.1f %10.1f %8.1f %8.1f %8.1f %8.1f %10.3f %8.2f %10.1f\n", (r.args + "x" + r.args).c_str(),
                        r.objects, r.fastest, r.phases[0], r.phases[1], r.phases[2], r.phases[3], r.phases[4], per,
                        per / basePer, r.slowest);
        }
    }

private:
    struct Row {
        std::string args;
        double fastest, slowest, objects;
        double phases[kPhases];
    };
    std::vector<Row> _rows;
};

}  // namespace

int main(int argc, char** argv) {
    // Five repetitions of each board unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false;
    for (int i = 1; i < argc; ++i) repetitions |= std::string_view(argv[i]).starts_with("--benchmark_repetitions");
    std::string five = "--benchmark_repetitions=5";
    if (!repetitions) args.push_back(five.data());
    args.push_back(nullptr);
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
