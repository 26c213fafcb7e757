// Cost of drawing the largest level at phone size (540 x 960): the CPU time to build a frame
// and hand it to GL (Mesa llvmpipe here), with the path line drawn, with a merge running, and
// with every cell's model playing particle effects up to the particle budgets.
// Counters: draw calls, mesh instances, stream vertices and triangles; heap allocations per frame
// in bench_render_allocations. GL needs a display: run under xvfb-run. Without one only the
// null-backend figures run.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AllocationWindow.h"
#include "BenchMain.h"
#include "puzzle/LevelBoard.h"
#include "puzzle/LevelSolver.h"
#include "board/GameManager.h"
#include "board/PlaceHolderProperties.h"
#include "content/LevelFile.h"
#include "content/BoardCell.h"
#include "content/GameScenes.h"
#include "content/LevelScene.h"
#include "content/ModelPrefab.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/NullBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/core/Screen.h"
#include "platform/render/gl/GlBackend.h"

using namespace mt;

namespace {

constexpr int kWidth = 540, kHeight = 960;

std::string SourceDir() {
    const char* env = std::getenv("MT_SOURCE_DIR");
    return env && *env ? env : ".";
}

// The board measured: the big fixture, or any level file named by MT_BENCH_LEVEL (a shipped
// level with its models, say). The drawn path is the first merge of the level's winning line.
std::string LevelPath() {
    const char* env = std::getenv("MT_BENCH_LEVEL");
    return env && *env ? env : SourceDir() + "/tests/fixtures/levels/big.json";
}

// A hidden window with an offscreen target the size of the phone screen.
bool OpenGl() {
    static int state = 0;  // 0 untried, 1 open, -1 unavailable
    if (state) return state > 0;
    state = -1;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !glfwInit()) return false;
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    GLFWwindow* window = glfwCreateWindow(64, 64, "bench", nullptr, nullptr);
    if (!window) return false;
    glfwMakeContextCurrent(window);
    GLuint fbo = 0, rb[2];
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    state = 1;
    return true;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The largest level, opened and played up to the moment asked for.
class Level {
public:
    enum class Moment { Drawing, Merging, Particles };

    explicit Level(Moment moment) : _app(Settings()), _driver(_app, kWidth, kHeight) {
        Log::SetConsoleEnabled(false);
        const std::vector<std::pair<int, int>> path = FirstPath(LevelPath(), _error);
        _ok = !path.empty() && LevelFile::Load(LevelPath(), _level, _error);
        if (!_ok) return;
        _app.Boot(GameScenes::WithLevels({{"level", _level}}), 1);
        Frames(30);
        Input::SetPointer(CellScreen(path[0]), true);
        Frames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            const Vector2 a = CellScreen(path[i - 1]), b = CellScreen(path[i]);
            for (int f = 1; f <= 8; ++f) {
                Input::SetPointer(a + (b - a) * (static_cast<float>(f) / 8.0f), true);
                Frames(1);
            }
        }
        if (moment == Moment::Merging) {
            Input::SetPointer(CellScreen(path.back()), false);
            Frames(20);  // the first ball is half way
        }
        if (moment == Moment::Particles) {
            // Each cell a model at its particle budget: one effect emitting as fast as a prefab
            // may, held to the model's cap; the board's cap holds them all together.
            for (int r = 0; r < _level.rows; ++r)
                for (int c = 0; c < _level.cols; ++c) {
                    BoardCell* cell = BoardCell::At(r, c);
                    if (!cell) continue;
                    GameObject* o = GameObject::Create("fx");
                    o->transform().SetParent(&cell->transform(), false);
                    auto* fx = o->AddComponent<ParticleSystem>();
                    fx->rateOverTime = 500;
                    fx->startLifetime = 10.0f;
                    fx->startSpeed = 0.5f;
                    fx->startSize = 0.1f;
                    fx->maxParticles = ModelPrefab::kMaxParticles;
                    fx->Play();
                }
            Frames(120);
        }
    }
    bool ok() const { return _ok; }
    // Why the level cannot be measured, when it cannot.
    std::string error() const { return _error + " (set MT_SOURCE_DIR or MT_BENCH_LEVEL)"; }
    Engine& engine() { return _app.engine(); }
    void Frames(int n) { _driver.Step(n); }

private:
    // The cells of id 1 in drawing order, as the solver's winning line draws them first.
    static std::vector<std::pair<int, int>> FirstPath(const std::string& path, std::string& error) {
        LevelBoard board;
        if (!LevelFile::LoadBoard(path, board, error)) return {};
        LevelSolver solver(board);
        if (!solver.Analyse(error)) return {};
        const std::vector<std::vector<int>> line = solver.WinningLine();
        if (line.empty() || line.front().empty()) {
            error = path + ": no winning line to draw";
            return {};
        }
        std::vector<std::pair<int, int>> cells;
        for (int index : line.front()) cells.emplace_back(board.Row(index), board.Col(index));
        return cells;
    }
    static AppSettings Settings() {
        AppSettings settings;
        settings.assetsDir = MT_DEFAULT_DATA_DIR;
        return settings;
    }
    Vector2 CellScreen(std::pair<int, int> rc) {
        return Vector2(Camera::main()->WorldToScreenPoint(BoardCell::At(rc.first, rc.second)->transform().position()));
    }
    App _app;
    HeadlessDriver _driver;
    LevelData _level;
    bool _ok = false;
    std::string _error;
};

void Report(benchmark::State& state, const Graphics& graphics, const bench::AllocationWindow& allocations) {
    const FrameStats& s = graphics.lastStats();
    state.counters["particles"] = ParticleSystem::liveParticles();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.meshInstances;
    state.counters["stream_vertices"] = s.streamVertices;
    state.counters["triangles"] = s.triangles;
    allocations.Report(state, "allocs_per_frame", static_cast<double>(state.iterations()));
}

// Building the frame only: culling, batching, text, line and particle geometry.
void BM_BuildFrame(benchmark::State& state) {
    Level level(static_cast<Level::Moment>(state.range(0)));
    if (!level.ok()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    Graphics graphics(level.engine(), std::make_unique<NullBackend>(), false);
    for (int i = 0; i < 10; ++i) graphics.Render();
    bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) graphics.Render();
    allocations.Stop();
    Report(state, graphics, allocations);
}

// Building and submitting to GL: the CPU time of the submitting thread (its waits for a busy
// machine left out). llvmpipe does vertex work on this thread; its rasterising runs on other
// threads and is finished outside the timed part.
void BM_SubmitFrameGl(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no display for GL (run under xvfb-run)");
        return;
    }
    Level level(static_cast<Level::Moment>(state.range(0)));
    if (!level.ok()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    Graphics graphics(level.engine(), std::make_unique<GlBackend>(), false);
    for (int i = 0; i < 10; ++i) {
        graphics.Render();
        glFinish();
    }
    bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        graphics.Render();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        glFinish();
    }
    allocations.Stop();
    Report(state, graphics, allocations);
}

// A whole drawn frame, the GPU's rasterising included: the frame time on this machine.
void BM_FullFrameGl(benchmark::State& state) {
    if (!OpenGl()) {
        state.SkipWithError("no display for GL (run under xvfb-run)");
        return;
    }
    Level level(static_cast<Level::Moment>(state.range(0)));
    if (!level.ok()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    Graphics graphics(level.engine(), std::make_unique<GlBackend>(), false);
    for (int i = 0; i < 10; ++i) graphics.Render();
    bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        graphics.Render();
        glFinish();
    }
    allocations.Stop();
    Report(state, graphics, allocations);
}

// The game's frame with the board's particles at their cap: simulating them (with everything
// else a frame updates), without drawing.
void BM_StepAtParticleCap(benchmark::State& state) {
    Level level(Level::Moment::Particles);
    if (!level.ok()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) level.Frames(1);
    allocations.Stop();
    allocations.Report(state, "allocs_per_frame", static_cast<double>(state.iterations()));
    state.counters["particles"] = ParticleSystem::liveParticles();
}

}  // namespace

// Argument 0: the line drawn through three cells, finger held; 1: a merge half way; 2: every
// cell's effects at the particle budgets.
BENCHMARK(BM_BuildFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubmitFrameGl)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullFrameGl)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAtParticleCap)->Unit(benchmark::kMicrosecond);
MT_BENCH_MAIN()
