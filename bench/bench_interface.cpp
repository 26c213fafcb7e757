// The interface's costs on a real level: a frame with the tutorial hand moving and the hint panel
// pulsing, the hit test of one press, a tap on the sound switch, and a praise text with the cross.
// Heap allocations are counted once warm, in bench_interface_allocations.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationWindow.h"
#include "BenchMain.h"
#include "content/LevelFile.h"
#include "content/GameScenes.h"
#include "content/LevelScene.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/PointerDispatcher.h"
#include "platform/core/Screen.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "ui/UIAnimation.h"

namespace {


// Level 1 (it has tutorial hands) open and settled, with the interface's pointer routing.
mt::AppSettings Settings() {
    mt::AppSettings settings;
    settings.assetsDir = MT_DEFAULT_DATA_DIR;
    return settings;
}

struct Level {
    Level() : app(Settings()), driver(app), engine(&app.engine()) {
        std::string error;
        if (!LevelFile::Load(std::string(MT_DEFAULT_DATA_DIR) + "/levels/level01.json", level, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        app.Boot(GameScenes::WithLevels({{"level01", level}}), 1);
        Frames(30);
    }
    void Frames(int n) { driver.Step(n); }
    LevelData level;
    mt::App app;
    mt::HeadlessDriver driver;
    mt::Engine* engine;
};

void BM_FrameWithHandAndPulse(benchmark::State& state) {
    Level l;
    if (!mt::GameObject::Find("Hand 0")) state.SkipWithError("no tutorial hand");
    mt::bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) l.driver.Step();
    allocations.Stop();
    allocations.Report(state, "allocs/frame", static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithHandAndPulse)->Unit(benchmark::kMicrosecond);

// The press test over every element of the level's interface, at the sound switch.
void BM_PressHitTest(benchmark::State& state) {
    Level l;
    mt::Rect r;
    mt::ui::Button::Find("sound")->ScreenRect(r);
    mt::bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) benchmark::DoNotOptimize(mt::ui::EventSystem::RaycastAt(r.center()));
    allocations.Stop();
    allocations.Report(state, "allocs/test", static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PressHitTest)->Unit(benchmark::kMicrosecond);

// Press and release on the sound switch: two frames, the switch flipped and stored.
void BM_SoundSwitchTap(benchmark::State& state) {
    Level l;
    mt::Rect r;
    mt::ui::Button::Find("sound")->ScreenRect(r);
    auto tap = [&] {
        mt::Input::SetPointer(r.center(), true);
        l.Frames(1);
        mt::Input::SetPointer(r.center(), false);
        l.Frames(1);
    };
    tap();
    tap();
    mt::bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) tap();
    allocations.Stop();
    allocations.Report(state, "allocs/tap", static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SoundSwitchTap)->Unit(benchmark::kMicrosecond);

// A praise text and the cross, as a merge and an out-of-reach cell start them, then a frame.
void BM_PraiseAndCross(benchmark::State& state) {
    Level l;
    auto* animation = mt::GameObject::Find("Interface")->GetComponent<UIAnimation>();
    for (int i = 0; i < 8; ++i) {
        animation->DisplayTextAnimation();
        animation->PlayOrRestartCrossAnimation();
        l.Frames(1);
    }
    mt::bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) {
        animation->DisplayTextAnimation();
        animation->PlayOrRestartCrossAnimation();
        l.Frames(1);
    }
    allocations.Stop();
    allocations.Report(state, "allocs/call", static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PraiseAndCross)->Unit(benchmark::kMicrosecond);

}  // namespace

MT_BENCH_MAIN()
