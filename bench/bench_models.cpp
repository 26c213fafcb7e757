// The models' costs on the largest level with a model in every cell (the 6 x 6 board of
// tests/fixtures/levels/big.json, each id given one of the shipped prefabs in turn):
//   building a frame (time, heap allocations, draw calls), with every model's wings flapping
//   and, in the second case, every model playing its touch reaction;
//   a touch (a restart of a built sequence): allocations;
//   building one model from its prefab with its four sequences: time and allocations;
//   assembling the whole level with its models: time and allocations.
// Times come from bench_models; allocations from bench_models_allocations, which counts them.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocationWindow.h"
#include "BenchMain.h"
#include "board/PlaceHolderProperties.h"
#include "content/BoardCell.h"
#include "content/LevelFile.h"
#include "content/LevelScene.h"
#include "content/ModelPrefabs.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/NullBackend.h"
#include "platform/core/Screen.h"

using namespace mt;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string SourceDir() {
    const char* env = std::getenv("MT_SOURCE_DIR");
    return env && *env ? env : ".";
}

// The big board, every cell with a model: id k takes the k-th shipped prefab, round again. Or
// any level file named by MT_BENCH_LEVEL, with its own models.
bool BigLevelWithModels(LevelData& level) {
    std::string error;
    if (const char* path = std::getenv("MT_BENCH_LEVEL"); path && *path) return LevelFile::Load(path, level, error);
    if (!LevelFile::Load(SourceDir() + "/tests/fixtures/levels/big.json", level, error)) return false;
    const std::vector<std::string> names = ModelPrefabs::Names();
    if (names.empty()) return false;
    for (LevelCell& c : level.cells) c.model = names[static_cast<size_t>(c.id - 1) % names.size()];
    return true;
}

class Level {
public:
    Level() {
        Log::SetConsoleEnabled(false);
        Screen::SetSize(540, 960);
        Input::Reset();
        _ok = BigLevelWithModels(_level);
        if (!_ok) return;
        SceneManager& scenes = _engine.scenes();
        scenes.SetBuildList({"boot", "level"});
        scenes.RegisterBuilder("level", [this](Scene& s) { LevelScene::Build(s, _level); });
        scenes.LoadSceneNow(1);
        Frames(30);
    }
    bool ok() const { return _ok; }
    Engine& engine() { return _engine; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _engine.Step(kFrame);
    }
    std::vector<ModelHolderManager*> Holders() {
        std::vector<ModelHolderManager*> out;
        for (const LevelCell& c : _level.cells) {
            BoardCell* place = BoardCell::At(c.row, c.col);
            PlaceHolderProperties* cell = place ? place->placeHolder() : nullptr;
            if (cell && cell->_modelHolderManager->HasModel()) out.push_back(cell->_modelHolderManager.Get());
        }
        return out;
    }
    const LevelData& data() const { return _level; }

private:
    Engine _engine;
    LevelData _level;
    bool _ok = false;
};

// Argument 0: at rest (wings flapping); 1: every model in its touch reaction.
void BM_ModelsBuildFrame(benchmark::State& state) {
    Level level;
    if (!level.ok()) {
        state.SkipWithError("tests/fixtures/levels/big.json or the prefabs not found (set MT_SOURCE_DIR)");
        return;
    }
    const std::vector<ModelHolderManager*> holders = level.Holders();
    Graphics graphics(level.engine(), std::make_unique<NullBackend>(), false);
    for (int i = 0; i < 10; ++i) graphics.Render();
    if (state.range(0) == 1) {
        for (ModelHolderManager* h : holders) h->PlayAnimationForMouseDownAndEnter(true);
        level.Frames(5);
    }
    bench::AllocationWindow allocations;
    allocations.Start();
    long long frames = 0;
    for (auto _ : state) {
        graphics.Render();
        ++frames;
    }
    allocations.Stop();
    const FrameStats& s = graphics.lastStats();
    state.counters["models"] = static_cast<double>(holders.size());
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.meshInstances;
    state.counters["triangles"] = s.triangles;
    allocations.Report(state, "allocs_per_frame", static_cast<double>(frames));
}

// A frame of the game's own work (updates, tweens, particles) with every model reacting.
void BM_ModelsStepFrame(benchmark::State& state) {
    Level level;
    if (!level.ok()) {
        state.SkipWithError("level or prefabs not found");
        return;
    }
    const std::vector<ModelHolderManager*> holders = level.Holders();
    long long frames = 0;
    bench::AllocationWindow allocations;
    for (auto _ : state) {
        if (frames % 60 == 0)
            for (ModelHolderManager* h : holders) h->PlayAnimationForMouseDownAndEnter(true);
        allocations.Start();
        level.Frames(1);
        allocations.Stop();
        ++frames;
    }
    allocations.Report(state, "allocs_per_frame", static_cast<double>(frames));
}

// A touch restarts the built reaction: every model of the board pressed once per iteration.
void BM_ModelTouch(benchmark::State& state) {
    Level level;
    if (!level.ok()) {
        state.SkipWithError("level or prefabs not found");
        return;
    }
    const std::vector<ModelHolderManager*> holders = level.Holders();
    for (ModelHolderManager* h : holders) h->PlayAnimationForMouseDownAndEnter(true);
    bench::AllocationWindow allocations;
    allocations.Start();
    long long touches = 0;
    for (auto _ : state) {
        for (ModelHolderManager* h : holders) h->PlayAnimationForMouseDownAndEnter(true);
        touches += static_cast<long long>(holders.size());
    }
    allocations.Stop();
    allocations.Report(state, "allocs_per_touch", static_cast<double>(touches));
    state.SetItemsProcessed(touches);
}

// One model from its prefab, built and its four sequences filled (its first frame), then
// removed again with everything it left on its holder; one run per shipped prefab.
void BM_BuildModel(benchmark::State& state, const std::string& name) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    std::string error;
    ModelPrefabs::Get(name, error);  // read once, as a level does
    GameObject* holderObject = GameObject::Create("Holder");
    holderObject->AddComponent<ModelHolderManager>();
    long long builds = 0;
    bench::AllocationWindow allocations;
    for (auto _ : state) {
        allocations.Start();
        GameObject* root = ModelPrefabs::Build(engine.scenes().GetActiveScene(), *holderObject, name, error);
        engine.Step(kFrame);  // Start: capture and the four builders
        allocations.Stop();
        ++builds;
        state.PauseTiming();
        if (root) GameObject::DestroyImmediate(root);
        // Some models move parts to their holder as they start (the book, the pen and paper, the
        // pump); they go too, or every build would leave a few more objects for the next.
        while (holderObject->transform().childCount() > 0)
            GameObject::DestroyImmediate(&holderObject->transform().GetChild(0)->gameObject());
        engine.Step(kFrame);
        state.ResumeTiming();
    }
    allocations.Report(state, "allocs_per_build", static_cast<double>(builds));
}

// The whole level scene with its 36 models, from the level data (prefabs already read).
void BM_AssembleLevel(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Screen::SetSize(540, 960);
    LevelData level;
    if (!BigLevelWithModels(level)) {
        state.SkipWithError("level or prefabs not found");
        return;
    }
    Engine engine;
    SceneManager& scenes = engine.scenes();
    scenes.SetBuildList({"boot", "level"});
    scenes.RegisterBuilder("level", [&level](Scene& s) { LevelScene::Build(s, level); });
    scenes.LoadSceneNow(1);  // warm: prefabs and meshes read and shared
    bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) {
        scenes.LoadSceneNow(1);
        engine.Step(kFrame);  // the models build their sequences before the first frame
    }
    allocations.Stop();
    allocations.Report(state, "allocs_per_assembly", static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_ModelsBuildFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelsStepFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelTouch)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_AssembleLevel)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    for (const std::string& name : ModelPrefabs::Names())
        benchmark::RegisterBenchmark(("BM_BuildModel/" + name).c_str(), BM_BuildModel, name)->Unit(benchmark::kMicrosecond);
    return bench::RunBenchmarks(argc, argv);
}
