// Tween engine costs, ours beside tweeny's on the same float work:
//   start 64,000 float tweens, update them for one frame;
//   start 50,000 transform position tweens, update them for one frame (root objects, local
//   moves, and world moves under a parent, which go through the parent chain);
//   heap bytes per tween once warm, and a restart/complete cycle of reused sequences.
// Run from a Release build: cmake -DCMAKE_BUILD_TYPE=Release -DMT_BUILD_BENCH=ON.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

using namespace mt;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLong = 1.0e6f;  // seconds: nothing finishes while measured

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct AllocWindow {
    long long count = bench::g_allocations.load();
    long long bytes = bench::g_allocatedBytes.load();
    long long Count() const { return bench::g_allocations.load() - count; }
    long long Bytes() const { return bench::g_allocatedBytes.load() - bytes; }
};

// Kills everything and lets the manager recycle it, leaving the pools warm.
void Recycle(TweenManager& m) {
    m.KillEverything();
    m.Update(0.0f);
}

void StartFloats(std::vector<float>& values) {
    for (float& v : values) Tween::Float(0.0f, 1.0f, kLong, [&v](float x) { v = x; });
}

// ---------------------------------------------------------------------------------------------
// Floats

void BM_Ours_StartFloats(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    std::vector<float> values(n);
    TweenManager& m = *TweenManager::TryGet();
    StartFloats(values);  // warm the pools once
    Recycle(m);
    long long bytes = 0;
    long long runs = 0;
    for (auto _ : state) {
        const AllocWindow window;
        const auto t0 = Clock::now();
        StartFloats(values);
        const auto t1 = Clock::now();
        bytes += window.Bytes();
        ++runs;
        state.SetIterationTime(Seconds(t0, t1));
        Recycle(m);
    }
    state.counters["bytes/tween"] = static_cast<double>(bytes) / static_cast<double>(runs * static_cast<long long>(n));
}
BENCHMARK(BM_Ours_StartFloats)->Arg(64000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Creation plus the first frame, where each tween starts (reads or sets its start value).
void BM_Ours_StartFloatsWithFirstFrame(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    std::vector<float> values(n);
    TweenManager& m = *TweenManager::TryGet();
    StartFloats(values);
    Recycle(m);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        StartFloats(values);
        m.Update(kFrame);
        const auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t0, t1));
        Recycle(m);
    }
}
BENCHMARK(BM_Ours_StartFloatsWithFirstFrame)->Arg(64000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Ours_UpdateFloats(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    std::vector<float> values(n);
    StartFloats(values);
    TweenManager& m = *TweenManager::TryGet();
    m.Update(kFrame);
    const AllocWindow window;
    for (auto _ : state) {
        m.Update(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Ours_UpdateFloats)->Arg(64000)->Unit(benchmark::kMillisecond);

// The same through the engine's frame (its hook, its empty stages).
void BM_Ours_UpdateFloatsThroughEngineFrame(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    std::vector<float> values(n);
    StartFloats(values);
    engine.Step(kFrame);
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_Ours_UpdateFloatsThroughEngineFrame)->Arg(64000)->Unit(benchmark::kMillisecond);

using TweenyFloat = tweeny::tween<float>;

TweenyFloat MakeTweeny() {
    return tweeny::from(0.0f).to(1.0f).during(static_cast<uint32_t>(kLong * 1000.0f)).via(tweeny::easing::quadraticOut);
}

void BM_Tweeny_StartFloats(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<TweenyFloat> tweens;
    tweens.reserve(n);
    long long bytes = 0;
    long long runs = 0;
    for (auto _ : state) {
        const AllocWindow window;
        const auto t0 = Clock::now();
        for (size_t i = 0; i < n; ++i) tweens.push_back(MakeTweeny());
        const auto t1 = Clock::now();
        bytes += window.Bytes();
        ++runs;
        state.SetIterationTime(Seconds(t0, t1));
        tweens.clear();
    }
    state.counters["bytes/tween"] = static_cast<double>(bytes) / static_cast<double>(runs * static_cast<long long>(n));
}
BENCHMARK(BM_Tweeny_StartFloats)->Arg(64000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Tweeny_UpdateFloats(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<TweenyFloat> tweens;
    tweens.reserve(n);
    for (size_t i = 0; i < n; ++i) tweens.push_back(MakeTweeny());
    std::vector<float> values(n);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) values[i] = tweens[i].step(16);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_Tweeny_UpdateFloats)->Arg(64000)->Unit(benchmark::kMillisecond);

// Both libraries in the same iterations, so the machine's load falls on both alike.
void BM_SideBySide_UpdateFloats(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    std::vector<float> ours(n);
    StartFloats(ours);
    TweenManager& m = *TweenManager::TryGet();
    m.Update(kFrame);
    std::vector<TweenyFloat> tweens;
    tweens.reserve(n);
    for (size_t i = 0; i < n; ++i) tweens.push_back(MakeTweeny());
    std::vector<float> theirs(n);
    double oursSeconds = 0;
    double theirSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        m.Update(kFrame);
        const auto t1 = Clock::now();
        for (size_t i = 0; i < n; ++i) theirs[i] = tweens[i].step(16);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(ours.data());
        benchmark::DoNotOptimize(theirs.data());
        oursSeconds += Seconds(t0, t1);
        theirSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t2));
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds / runs * 1e3;
    state.counters["tweeny_ms"] = theirSeconds / runs * 1e3;
    state.counters["speedup"] = theirSeconds / oursSeconds;
}
BENCHMARK(BM_SideBySide_UpdateFloats)->Arg(64000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SideBySide_StartFloats(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    std::vector<float> ours(n);
    TweenManager& m = *TweenManager::TryGet();
    StartFloats(ours);
    Recycle(m);
    std::vector<TweenyFloat> tweens;
    tweens.reserve(n);
    double oursSeconds = 0;
    double theirSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        StartFloats(ours);
        const auto t1 = Clock::now();
        for (size_t i = 0; i < n; ++i) tweens.push_back(MakeTweeny());
        const auto t2 = Clock::now();
        oursSeconds += Seconds(t0, t1);
        theirSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t2));
        Recycle(m);
        tweens.clear();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds / runs * 1e3;
    state.counters["tweeny_ms"] = theirSeconds / runs * 1e3;
    state.counters["speedup"] = theirSeconds / oursSeconds;
}
BENCHMARK(BM_SideBySide_StartFloats)->Arg(64000)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Transform positions

struct Objects {
    explicit Objects(size_t n, bool underParent) {
        GameObject* parent = underParent ? GameObject::Create("parent") : nullptr;
        if (parent) parent->transform().SetPosition({1, 2, 3});
        transforms.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            GameObject* o = GameObject::Create("o");
            if (parent) o->transform().SetParent(&parent->transform(), false);
            transforms.push_back(&o->transform());
        }
    }
    std::vector<Transform*> transforms;
};

void StartMoves(const Objects& objects, bool local) {
    for (Transform* t : objects.transforms) {
        if (local) Tween::LocalMove(*t, {5, 5, 5}, kLong);
        else Tween::Move(*t, {5, 5, 5}, kLong);
    }
}

void BM_Ours_StartPositions(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    Objects objects(n, false);
    TweenManager& m = *TweenManager::TryGet();
    StartMoves(objects, false);
    Recycle(m);
    long long bytes = 0;
    long long runs = 0;
    for (auto _ : state) {
        const AllocWindow window;
        const auto t0 = Clock::now();
        StartMoves(objects, false);
        const auto t1 = Clock::now();
        bytes += window.Bytes();
        ++runs;
        state.SetIterationTime(Seconds(t0, t1));
        Recycle(m);
    }
    state.counters["bytes/tween"] = static_cast<double>(bytes) / static_cast<double>(runs * static_cast<long long>(n));
}
BENCHMARK(BM_Ours_StartPositions)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Ours_StartPositionsWithFirstFrame(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    Objects objects(n, false);
    TweenManager& m = *TweenManager::TryGet();
    StartMoves(objects, false);
    Recycle(m);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        StartMoves(objects, false);
        m.Update(kFrame);
        const auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t0, t1));
        Recycle(m);
    }
}
BENCHMARK(BM_Ours_StartPositionsWithFirstFrame)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

// range(1): 0 world moves of root objects, 1 local moves, 2 world moves under a parent.
void BM_Ours_UpdatePositions(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    Engine engine;
    Objects objects(n, mode == 2);
    StartMoves(objects, mode == 1);
    TweenManager& m = *TweenManager::TryGet();
    m.Update(kFrame);
    const AllocWindow window;
    for (auto _ : state) m.Update(kFrame);
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    state.SetLabel(mode == 0 ? "world, root objects" : mode == 1 ? "local" : "world, under a parent");
}
BENCHMARK(BM_Ours_UpdatePositions)->Args({50000, 0})->Args({50000, 1})->Args({50000, 2})->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Reuse: sequences built once, restarted and completed over and over (a touch reaction each).

void BM_Ours_SequenceRestartComplete(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    Objects objects(n, false);
    std::vector<Sequence> sequences;
    for (Transform* t : objects.transforms) {
        Sequence s = Sequence::Create().SetAutoKill(false).Pause();
        s.Append(Tween::PunchRotation(*t, {0, 60, 0}, 1.0f, 4, 1.0f))
            .Append(Tween::Move(*t, {1, 0, 0}, 0.5f))
            .AppendCallback([] {});
        sequences.push_back(s);
    }
    TweenManager& m = *TweenManager::TryGet();
    for (Sequence& s : sequences) s.Restart();
    m.Update(kFrame);
    const AllocWindow window;
    for (auto _ : state) {
        for (Sequence& s : sequences) s.Complete();
        for (Sequence& s : sequences) s.Restart();
        m.Update(kFrame);
    }
    state.counters["allocs/iter"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Ours_SequenceRestartComplete)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Create, play to the end and recycle short tweens, as a game does all the time.
void BM_Ours_ChurnOnceWarm(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    Objects objects(n, false);
    TweenManager& m = *TweenManager::TryGet();
    auto cycle = [&] {
        for (Transform* t : objects.transforms)
            Tween::Scale(*t, 1.2f, kFrame).SetLoops(2, LoopType::Yoyo).OnComplete([t] { t->SetLocalScale(Vector3(1)); });
        m.Update(kFrame);
        m.Update(kFrame);
        m.Update(kFrame);
    };
    cycle();
    const AllocWindow window;
    for (auto _ : state) cycle();
    state.counters["bytes/tween"] =
        static_cast<double>(window.Bytes()) / static_cast<double>(state.iterations() * static_cast<long long>(n));
}
BENCHMARK(BM_Ours_ChurnOnceWarm)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
