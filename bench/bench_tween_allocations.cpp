// Heap use of the tween engines, counted in a program of its own: the counting replaces the
// global operator new, which taxes every allocation, so nothing here is a timing figure (the
// times live in bench_tween). Each run repeats its work a few times on warm pools and reports
// allocations and bytes per tween (per tween started, for mixed churn); tweeny is counted in its
// moved form and in the copying form of its documentation.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <algorithm>
#include <random>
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
constexpr float kLong = 1.0e6f;
constexpr uint32_t kLongMs = static_cast<uint32_t>(kLong * 1000.0f);
constexpr int kRepeats = 5;

struct AllocWindow {
    long long count = bench::g_allocations.load();
    long long bytes = bench::g_allocatedBytes.load();
    long long Count() const { return bench::g_allocations.load() - count; }
    long long Bytes() const { return bench::g_allocatedBytes.load() - bytes; }
};

void PerTween(benchmark::State& state, const AllocWindow& w, long long tweens) {
    const double count = static_cast<double>(w.Count());  // read both before the counters allocate
    const double bytes = static_cast<double>(w.Bytes());
    state.counters["allocs/tween"] = count / static_cast<double>(tweens);
    state.counters["bytes/tween"] = bytes / static_cast<double>(tweens);
}

void StartFloats(std::vector<float>& values) {
    for (float& v : values) Tween::Float(0.0f, 1.0f, kLong, [&v](float x) { v = x; });
}

void Recycle(TweenManager& m) {
    m.KillEverything();
    m.Update(0.0f);
}

// Start, first frame, a few more frames and recycling, once the pools are warm.
void BM_Ours_FloatLifeOnceWarm(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    std::vector<float> values(n);
    TweenManager& m = *TweenManager::TryGet();
    StartFloats(values);
    m.Update(kFrame);
    Recycle(m);
    for (auto _ : state) {
        const AllocWindow w;
        for (int k = 0; k < kRepeats; ++k) {
            StartFloats(values);
            for (int f = 0; f < 3; ++f) m.Update(kFrame);
            Recycle(m);
        }
        PerTween(state, w, kRepeats * static_cast<long long>(n));
    }
}
BENCHMARK(BM_Ours_FloatLifeOnceWarm)->Arg(64000)->Iterations(1);

// Short transform tweens with a callback, created, finished and recycled.
void BM_Ours_ScaleChurnOnceWarm(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    std::vector<Transform*> transforms;
    for (size_t i = 0; i < n; ++i) transforms.push_back(&GameObject::Create("o")->transform());
    TweenManager& m = *TweenManager::TryGet();
    auto cycle = [&] {
        for (Transform* t : transforms)
            Tween::Scale(*t, 1.2f, kFrame).SetLoops(2, LoopType::Yoyo).OnComplete([t] { t->SetLocalScale(Vector3(1)); });
        for (int f = 0; f < 3; ++f) m.Update(kFrame);
    };
    cycle();
    for (auto _ : state) {
        const AllocWindow w;
        for (int k = 0; k < kRepeats; ++k) cycle();
        PerTween(state, w, kRepeats * static_cast<long long>(n));
    }
}
BENCHMARK(BM_Ours_ScaleChurnOnceWarm)->Arg(10000)->Iterations(1);

// Mixed churn once warm: a random half of the running tweens killed and as many started, over
// and over, so tweens of every age are spread over the pools and the frame's list closes holes.
void BM_Ours_MixedChurnOnceWarm(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    std::vector<float> values(n);
    std::vector<Tween> handles(n);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::mt19937 rng(12345);
    TweenManager& m = *TweenManager::TryGet();
    auto start = [&](size_t i) {
        float* v = &values[i];
        handles[i] = Tween::Float(0.0f, 1.0f, kLong, [v](float x) { *v = x; });
    };
    auto round = [&] {
        std::shuffle(order.begin(), order.end(), rng);
        for (size_t k = 0; k < n / 2; ++k) handles[order[k]].Kill();
        m.Update(kFrame);
        for (size_t k = 0; k < n / 2; ++k) start(order[k]);
        m.Update(kFrame);
    };
    for (size_t i = 0; i < n; ++i) start(i);
    m.Update(kFrame);
    round();
    for (auto _ : state) {
        const AllocWindow w;
        for (int k = 0; k < kRepeats; ++k) round();
        PerTween(state, w, kRepeats * static_cast<long long>(n / 2));
    }
}
BENCHMARK(BM_Ours_MixedChurnOnceWarm)->Arg(64000)->Iterations(1);

// Sequences built once, restarted and completed.
void BM_Ours_SequenceRestartComplete(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    std::vector<Sequence> sequences;
    for (size_t i = 0; i < n; ++i) {
        Transform& t = GameObject::Create("o")->transform();
        Sequence s = Sequence::Create().SetAutoKill(false).Pause();
        s.Append(Tween::PunchRotation(t, {0, 60, 0}, 1.0f, 4, 1.0f)).Append(Tween::Move(t, {1, 0, 0}, 0.5f)).AppendCallback([] {});
        sequences.push_back(s);
    }
    TweenManager& m = *TweenManager::TryGet();
    for (Sequence& s : sequences) s.Restart();
    m.Update(kFrame);
    for (auto _ : state) {
        const AllocWindow w;
        for (int k = 0; k < kRepeats; ++k) {
            for (Sequence& s : sequences) s.Complete();
            for (Sequence& s : sequences) s.Restart();
            m.Update(kFrame);
        }
        PerTween(state, w, kRepeats * static_cast<long long>(n));
    }
}
BENCHMARK(BM_Ours_SequenceRestartComplete)->Arg(1000)->Iterations(1);

using TweenyFloat = tweeny::tween<float>;

// range(1): 0 the moved form, 1 the copying form of tweeny's documentation.
void BM_Tweeny_FloatLife(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    const bool copyForm = state.range(1) == 1;
    std::vector<TweenyFloat> tweens;
    tweens.reserve(n);
    std::vector<float> values(n);
    for (auto _ : state) {
        const AllocWindow w;
        for (int k = 0; k < kRepeats; ++k) {
            for (size_t i = 0; i < n; ++i) {
                if (copyForm)
                    tweens.push_back(tweeny::from(0.0f).to(1.0f).during(kLongMs).via(tweeny::easing::quadraticOut));
                else
                    tweens.push_back(std::move(tweeny::from(0.0f).to(1.0f).during(kLongMs).via(tweeny::easing::quadraticOut)));
            }
            for (int f = 0; f < 3; ++f)
                for (size_t i = 0; i < n; ++i) values[i] = tweens[i].step(16);
            tweens.clear();
        }
        PerTween(state, w, kRepeats * static_cast<long long>(n));
        benchmark::DoNotOptimize(values.data());
    }
    state.SetLabel(copyForm ? "copy form" : "moved form");
}
BENCHMARK(BM_Tweeny_FloatLife)->Args({64000, 0})->Args({64000, 1})->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
