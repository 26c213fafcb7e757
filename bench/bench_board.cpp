// The board's costs: a frame of the 6 x 6 level while a line is drawn, assembling and activating
// the largest shipped level, and a whole merge; heap allocations of each in bench_board_allocations.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationWindow.h"
#include "BenchMain.h"
#include "board/GameManager.h"
#include "board/LineManager.h"
#include "content/GameScenes.h"
#include "content/LevelFile.h"
#include "content/LevelScene.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"

namespace {


LevelData ReadLevel(const char* name) {
    LevelData level;
    std::string error;
    if (!LevelFile::Load(std::string(MT_BENCH_LEVELS) + "/" + name + ".json", level, error))
        std::fprintf(stderr, "%s\n", error.c_str());
    return level;
}

mt::AppSettings Settings() {
    mt::AppSettings settings;
    settings.assetsDir = MT_DEFAULT_DATA_DIR;
    return settings;
}

// The game assembled by the App, headless, with one level scene open and settled.
struct Board {
    explicit Board(const char* name) : level(ReadLevel(name)), app(Settings()), driver(app), engine(&app.engine()) {
        app.Boot(GameScenes::WithLevels({{name, level}}), 1);
        Frames(3);
    }
    void Frames(int n) { driver.Step(n); }
    mt::Vector2 Screen(int row, int col) const {
        const mt::Vector3 p = mt::Camera::main()->WorldToScreenPoint(LevelScene::CellPosition(level, row, col));
        return {p.x, p.y};
    }
    void Pointer(int row, int col, bool down) {
        mt::Input::SetPointer(Screen(row, col), down);
        Frames(1);
    }

    LevelData level;
    mt::App app;
    mt::HeadlessDriver driver;
    mt::Engine* engine;
};

// Held on a cell of id 1 with the free end following the finger across the board.
void BM_FrameWhileDrawing6x6(benchmark::State& state) {
    Board board("big");
    board.Pointer(0, 4, false);
    board.Pointer(0, 4, true);
    if (!GameManager::Instance()->_lineManager->IsLineBeingDrawn()) state.SkipWithError("no line");
    const mt::Vector2 a = board.Screen(2, 0), b = board.Screen(5, 5);
    int frame = 0;
    mt::bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 120) / 120.0f;
        mt::Input::SetPointer(a + (b - a) * t, true);
        board.driver.Step();
    }
    allocations.Stop();
    allocations.Report(state, "allocs/frame", static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWhileDrawing6x6)->Unit(benchmark::kMicrosecond);

// Building every object of the largest level, waking it and running its first frame (the
// starts), as a scene load does; the time includes unloading the previous copy.
void BM_AssembleLargestLevel(benchmark::State& state) {
    Board board("big");
    mt::bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) {
        board.engine->scenes().LoadSceneNow(1);
        board.driver.Step();
        benchmark::DoNotOptimize(GameManager::Instance());
    }
    allocations.Stop();
    allocations.Report(state, "allocs/assembly", static_cast<double>(state.iterations()));
    state.counters["objects"] = static_cast<double>(board.engine->scenes().GetActiveScene().objectCount());
}
BENCHMARK(BM_AssembleLargestLevel)->Unit(benchmark::kMicrosecond);

// A whole merge of a three-cell path: press, joins, lift, the slides, the next id. Its
// allocations are reported, not required to be zero: the routine's frame comes from a pool.
void BM_WholeMerge(benchmark::State& state) {
    mt::bench::AllocationWindow allocations;
    for (auto _ : state) {
        state.PauseTiming();
        Board board("dice-large");
        board.Pointer(0, 0, false);
        state.ResumeTiming();
        allocations.Start();
        board.Pointer(0, 0, true);
        for (int c = 1; c <= 2; ++c) {
            const mt::Vector2 a = board.Screen(0, c - 1), b = board.Screen(0, c);
            for (int f = 1; f <= 8; ++f) {
                mt::Input::SetPointer(a + (b - a) * (static_cast<float>(f) / 8.0f), true);
                board.Frames(1);
            }
        }
        board.Pointer(0, 2, false);
        board.Frames(90);
        allocations.Stop();
        state.PauseTiming();
        if (GameManager::Instance()->CurrentId() != 2) state.SkipWithError("the merge did not end on id 2");
        state.ResumeTiming();
    }
    allocations.Report(state, "allocs/merge", static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeMerge)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

MT_BENCH_MAIN()
