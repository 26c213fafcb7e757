// Tween engine costs, ours beside tweeny's on the same float work, timed only: the heap is the
// system's own here (allocations are counted in bench_tween_allocations, a program of its own,
// because counting taxes every allocation and tweeny makes three a tween).
//
//   update:           one frame of n running float tweens;
//   start:            creating n float tweens plus the first frame, where each one starts;
//   start (copy):     the same with tweeny in the copying form of its documentation;
// at n = 1k, 8k, 64k and 512k, in a fresh pool and after churn (2n tweens created, killed in
// random order, then n started), and after mixed churn (n running, a random half killed and as
// many started, four times over: live tweens of every age, spread over the pool).
// Each iteration of a side-by-side run times both libraries, alternating which goes first, so
// the machine's load and the caches' warmth fall on both alike. Our update is also timed alone,
// frame after frame with nothing in between, so that the three pools are compared on equal
// terms: beside tweeny, our frame also pays for what tweeny's evicts from the caches, and that
// differs by pool. The start at 64k is also run alone first, five times, as a game starts a
// scene's tweens. Summary tables follow the runs. Also timed: the frame in which half the
// tweens die, transform position tweens, reused sequences, and short tweens recycled.
// Run from a Release build: cmake -DCMAKE_BUILD_TYPE=Release -DMT_BUILD_BENCH=ON.
//
// In this file:
//   Ours                  our pool's side of each measure (fresh, churned, mixed)
//   tweeny                its tweens as values in a vector, the same measures
//   side by side          update, start with the first frame, start alone; our update alone,
//                         the frame that kills half, the engine's own frame
//   Transform positions   position starts and updates, reused sequences, short tweens recycled
//   The summary           the tables printed after the runs, and main
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

using namespace mt;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLong = 1.0e6f;  // seconds: nothing finishes while measured
constexpr uint32_t kLongMs = static_cast<uint32_t>(kLong * 1000.0f);

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

enum Pool : int { kFresh = 0, kChurned = 1, kMixed = 2 };
const char* PoolName(int pool) { return pool == kFresh ? "fresh" : pool == kChurned ? "after churn" : "mixed churn"; }

// ---------------------------------------------------------------------------------------------
// Ours

// n running float tweens, each writing into its own float, with their handles.
class OurFloats {
public:
    OurFloats(size_t n, int pool) : _values(n), _handles(n), _pool(pool) {
        _m = TweenManager::TryGet();
        if (pool == kChurned) {
            std::vector<float> scratch(2 * n);
            std::vector<Tween> old;
            old.reserve(2 * n);
            for (float& v : scratch) old.push_back(Tween::Float(0.0f, 1.0f, kLong, [&v](float x) { v = x; }));
            _m->Update(kFrame);
            std::shuffle(old.begin(), old.end(), _rng);
            for (Tween& t : old) t.Kill();
            _m->Update(0.0f);  // recycles
        }
        Start(0, n);
        _m->Update(kFrame);
        if (pool == kMixed) {
            std::vector<size_t> order(n);
            for (size_t i = 0; i < n; ++i) order[i] = i;
            for (int round = 0; round < 4; ++round) {
                std::shuffle(order.begin(), order.end(), _rng);
                for (size_t k = 0; k < n / 2; ++k) _handles[order[k]].Kill();
                _m->Update(kFrame);
                for (size_t k = 0; k < n / 2; ++k) Start(order[k], order[k] + 1);
                _m->Update(kFrame);
            }
        }
    }

    void Start(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            float* v = &_values[i];
            _handles[i] = Tween::Float(0.0f, 1.0f, kLong, [v](float x) { *v = x; });
        }
    }
    void Update() { _m->Update(kFrame); }
    void Kill(const size_t* which, size_t count) {
        for (size_t k = 0; k < count; ++k) _handles[which[k]].Kill();
    }
    // Kills every tween (in random order unless the pool is fresh) and recycles them.
    void KillAll() {
        if (_pool == kFresh) {
            _m->KillEverything();
        } else {
            std::vector<Tween> order(_handles);
            std::shuffle(order.begin(), order.end(), _rng);
            for (Tween& t : order) t.Kill();
        }
        _m->Update(0.0f);
    }
    float* values() { return _values.data(); }

private:
    TweenManager* _m = nullptr;
    std::vector<float> _values;
    std::vector<Tween> _handles;
    int _pool;
    std::mt19937 _rng{12345};
};

// ---------------------------------------------------------------------------------------------
// tweeny: its tweens are values, kept in a vector; killing one is a swap with the last.

using TweenyFloat = tweeny::tween<float>;

// The moved form: the built chain (a reference into a temporary) moved into place.
TweenyFloat MovedTweeny() {
    return std::move(tweeny::from(0.0f).to(1.0f).during(kLongMs).via(tweeny::easing::quadraticOut));
}

class TweenyFloats {
public:
    TweenyFloats(size_t n, int pool) : _values(n), _pool(pool) {
        _tweens.reserve(2 * n);
        if (pool == kChurned) {
            for (size_t i = 0; i < 2 * n; ++i) _tweens.push_back(MovedTweeny());
            KillRandom(2 * n);
        }
        Start(n, false);
        for (size_t i = 0; i < n; ++i) _tweens[i].step(16);
        if (pool == kMixed) {
            for (int round = 0; round < 4; ++round) {
                KillRandom(n / 2);
                Start(n / 2, false);
            }
        }
    }
    void Start(size_t count, bool copyForm) {
        if (copyForm) {
            // As in tweeny's documentation: the chain's result is copied.
            for (size_t i = 0; i < count; ++i)
                _tweens.push_back(tweeny::from(0.0f).to(1.0f).during(kLongMs).via(tweeny::easing::quadraticOut));
        } else {
            for (size_t i = 0; i < count; ++i) _tweens.push_back(MovedTweeny());
        }
    }
    void Update() {
        const size_t n = _tweens.size();
        for (size_t i = 0; i < n; ++i) _values[i] = _tweens[i].step(16);
    }
    void KillAll() {
        if (_pool == kFresh) _tweens.clear();
        else KillRandom(_tweens.size());
    }
    float* values() { return _values.data(); }

private:
    void KillRandom(size_t count) {
        for (size_t k = 0; k < count && !_tweens.empty(); ++k) {
            const size_t i = std::uniform_int_distribution<size_t>(0, _tweens.size() - 1)(_rng);
            std::swap(_tweens[i], _tweens.back());
            _tweens.pop_back();
        }
    }

    std::vector<TweenyFloat> _tweens;
    std::vector<float> _values;
    int _pool;
    std::mt19937 _rng{12345};
};

void Report(benchmark::State& state, double ours, double theirs, size_t n) {
    const double runs = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.counters["ours_ns"] = ours / runs * 1e9;
    state.counters["tweeny_ns"] = theirs / runs * 1e9;
    state.counters["ratio"] = theirs / ours;
    state.SetLabel(PoolName(static_cast<int>(state.range(1))));
}

// Times the same work on both sides, alternating which goes first from one iteration to the
// next, and keeps each side's total; the iteration's time is the sum of both.
struct SideBySide {
    double ours = 0;
    double theirs = 0;
    bool oursFirst = true;

    template <class Ours, class Theirs>
    double Run(Ours&& oursWork, Theirs&& theirWork) {
        const auto timed = [](auto& work, double& total) {
            const auto t0 = Clock::now();
            work();
            const double s = Seconds(t0, Clock::now());
            total += s;
            return s;
        };
        const double s = oursFirst ? timed(oursWork, ours) + timed(theirWork, theirs)
                                   : timed(theirWork, theirs) + timed(oursWork, ours);
        oursFirst = !oursFirst;
        return s;
    }
};

// range(0): tweens; range(1): pool (fresh, after churn, mixed churn).
void BM_SideBySide_Update(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    const int pool = static_cast<int>(state.range(1));
    Engine engine;
    OurFloats ours(n, pool);
    TweenyFloats theirs(n, pool);
    SideBySide timer;
    for (auto _ : state) {
        state.SetIterationTime(timer.Run(
            [&] {
                ours.Update();
                benchmark::DoNotOptimize(ours.values());
            },
            [&] {
                theirs.Update();
                benchmark::DoNotOptimize(theirs.values());
            }));
    }
    Report(state, timer.ours, timer.theirs, n);
}

// Starting n tweens and the first frame, which completes every start on both sides.
void StartSideBySide(benchmark::State& state, bool copyForm) {
    const auto n = static_cast<size_t>(state.range(0));
    const int pool = static_cast<int>(state.range(1));
    Engine engine;
    OurFloats ours(n, pool);
    TweenyFloats theirs(n, pool);
    ours.KillAll();
    theirs.KillAll();
    SideBySide timer;
    for (auto _ : state) {
        state.SetIterationTime(timer.Run(
            [&] {
                ours.Start(0, n);
                ours.Update();
                benchmark::DoNotOptimize(ours.values());
            },
            [&] {
                theirs.Start(n, copyForm);
                theirs.Update();
                benchmark::DoNotOptimize(theirs.values());
            }));
        state.PauseTiming();
        ours.KillAll();
        theirs.KillAll();
        state.ResumeTiming();
    }
    Report(state, timer.ours, timer.theirs, n);
}
void BM_SideBySide_StartWithFirstFrame(benchmark::State& state) { StartSideBySide(state, false); }
void BM_SideBySide_StartWithFirstFrame_TweenyCopyForm(benchmark::State& state) { StartSideBySide(state, true); }

// Creation alone, without the first frame (the part each library does up front).
void BM_Ours_StartOnly(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    OurFloats ours(n, kFresh);
    ours.KillAll();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.Start(0, n);
        const auto t1 = Clock::now();
        seconds += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));
        state.PauseTiming();
        ours.KillAll();
        state.ResumeTiming();
    }
    state.counters["ns/tween"] = seconds / static_cast<double>(state.iterations() * static_cast<long long>(n)) * 1e9;
}

void SideBySideSizes(benchmark::internal::Benchmark* b) {
    for (int pool : {kFresh, kChurned, kMixed})
        for (int n : {1000, 8000, 64000, 512000}) b->Args({n, pool});
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_SideBySide_Update)->Apply(SideBySideSizes);
BENCHMARK(BM_SideBySide_StartWithFirstFrame)->Apply(SideBySideSizes);
BENCHMARK(BM_SideBySide_StartWithFirstFrame_TweenyCopyForm)->Apply(SideBySideSizes);
BENCHMARK(BM_Ours_StartOnly)->Arg(64000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Our update alone, in each pool: what churn does to our own frame.
void BM_Ours_Update(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    const int pool = static_cast<int>(state.range(1));
    Engine engine;
    OurFloats ours(n, pool);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.Update();
        benchmark::DoNotOptimize(ours.values());
        const double s = Seconds(t0, Clock::now());
        seconds += s;
        state.SetIterationTime(s);
    }
    state.counters["ns/tween"] = seconds / static_cast<double>(state.iterations() * static_cast<long long>(n)) * 1e9;
    state.SetLabel(PoolName(pool));
}
BENCHMARK(BM_Ours_Update)->Apply(SideBySideSizes);

// The frame in which a random half of n running tweens are killed: the kills, that frame's
// update and the recycling at its end (where the frame's list closes its holes).
void BM_Ours_KillHalfFrame(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    OurFloats ours(n, kFresh);
    ours.KillAll();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::mt19937 rng(7);
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ours.Start(0, n);
        ours.Update();
        std::shuffle(order.begin(), order.end(), rng);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        ours.Kill(order.data(), n / 2);
        ours.Update();
        const double s = Seconds(t0, Clock::now());
        seconds += s;
        state.SetIterationTime(s);
        state.PauseTiming();
        ours.KillAll();
        state.ResumeTiming();
    }
    state.counters["ns/killed"] = seconds / static_cast<double>(state.iterations() * static_cast<long long>(n / 2)) * 1e9;
}
BENCHMARK(BM_Ours_KillHalfFrame)->Arg(64000)->Arg(512000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same update through the engine's frame (its hook, its empty stages).
void BM_Ours_UpdateFloatsThroughEngineFrame(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Engine engine;
    OurFloats ours(n, kFresh);
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::DoNotOptimize(ours.values());
    }
}
BENCHMARK(BM_Ours_UpdateFloatsThroughEngineFrame)->Arg(64000)->Unit(benchmark::kMicrosecond);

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

void Recycle(TweenManager& m) {
    m.KillEverything();
    m.Update(0.0f);
}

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
    for (auto _ : state) m.Update(kFrame);
    state.SetLabel(mode == 0 ? "world, root objects" : mode == 1 ? "local" : "world, under a parent");
}
BENCHMARK(BM_Ours_UpdatePositions)->Args({50000, 0})->Args({50000, 1})->Args({50000, 2})->Unit(benchmark::kMillisecond);

// Sequences built once, restarted and completed over and over (a touch reaction each).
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
    for (auto _ : state) {
        for (Sequence& s : sequences) s.Complete();
        for (Sequence& s : sequences) s.Restart();
        m.Update(kFrame);
    }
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
    for (auto _ : state) cycle();
}
BENCHMARK(BM_Ours_ChurnOnceWarm)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// The summary: one line per size and pool, per side-by-side measure.

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto alone = run.counters.find("ns/tween");
            if (run.run_name.function_name == "BM_Ours_Update" && alone != run.counters.end() && !run.error_occurred)
                _alone.push_back({run.run_name.function_name, run.run_name.args, run.report_label, alone->second.value, 0});
            const auto ours = run.counters.find("ours_ns");
            const auto theirs = run.counters.find("tweeny_ns");
            if (ours == run.counters.end() || theirs == run.counters.end() || run.error_occurred) continue;
            Row row{run.run_name.function_name, run.run_name.args, run.report_label, ours->second.value,
                    theirs->second.value};
            (alonePhase ? _startAlone : _rows).push_back(row);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (alonePhase) return;  // the tables come once, after the suite
        std::printf("\nSide by side, ns per tween (ratio = tweeny / ours; targets: update >= 3, start >= 2.5)\n");
        std::printf("%-46s %-16s %-12s %10s %10s %7s\n", "measure", "tweens", "pool", "ours", "tweeny", "ratio");
        for (const Row& r : _rows) {
            const std::string tweens = r.args.substr(0, r.args.find('/'));
            std::printf("%-46s %-16s %-12s %10.2f %10.2f %7.2f\n", r.name.c_str(), tweens.c_str(), r.label.c_str(),
                        r.ours, r.theirs, r.theirs / r.ours);
        }
        // Start with the first frame at 64k in a fresh pool: run alone, as a game starts a scene's
        // tweens (first in the program, nothing run before it), and inside the suite.
        std::printf("\nStart with the first frame, 64k tweens, fresh pool, ns per tween (target: ratio >= 2.5 both ways)\n");
        std::printf("%-10s %10s %10s %7s\n", "run", "ours", "tweeny", "ratio");
        for (const Row& r : _startAlone)
            std::printf("%-10s %10.2f %10.2f %7.2f\n", "alone", r.ours, r.theirs, r.theirs / r.ours);
        for (const Row& r : _rows)
            if (r.name == "BM_SideBySide_StartWithFirstFrame" && r.label == PoolName(kFresh) && r.args.starts_with("64000/"))
                std::printf("%-10s %10.2f %10.2f %7.2f\n", "in suite", r.ours, r.theirs, r.theirs / r.ours);
        std::printf("\nOur update after churn against fresh, ns per tween (target: at most 1.25 at 64k and 512k)\n");
        std::printf("%-16s %-12s %10s %9s %10s %9s\n", "tweens", "pool", "alone", "/ fresh", "beside", "/ fresh");
        for (const Row& r : _alone) {
            const std::string tweens = r.args.substr(0, r.args.find('/'));
            const Row* fresh = Find(_alone, "BM_Ours_Update", tweens, PoolName(kFresh));
            const Row* beside = Find(_rows, "BM_SideBySide_Update", tweens, r.label);
            const Row* besideFresh = Find(_rows, "BM_SideBySide_Update", tweens, PoolName(kFresh));
            std::printf("%-16s %-12s %10.2f %9.2f", tweens.c_str(), r.label.c_str(), r.ours, fresh ? r.ours / fresh->ours : 0.0);
            if (beside && besideFresh) std::printf(" %10.2f %9.2f", beside->ours, beside->ours / besideFresh->ours);
            std::printf("\n");
        }
    }

private:
    struct Row {
        std::string name, args, label;
        double ours, theirs;
    };
    static const Row* Find(const std::vector<Row>& rows, const std::string& name, const std::string& tweens,
                           const std::string& label) {
        for (const Row& r : rows)
            if (r.name == name && r.label == label && r.args.substr(0, r.args.find('/')) == tweens) return &r;
        return nullptr;
    }

    std::vector<Row> _rows;
    std::vector<Row> _alone;       // our update alone: `ours` only
    std::vector<Row> _startAlone;  // the start at 64k run before anything else

public:
    bool alonePhase = false;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    // First, alone: the start with its first frame at 64k, five times, before anything else has
    // warmed or filled the caches and the heap; then the suite (as filtered on the command line).
    reporter.alonePhase = true;
    for (int i = 0; i < 5; ++i) benchmark::RunSpecifiedBenchmarks(&reporter, "^BM_SideBySide_StartWithFirstFrame/64000/0/");
    reporter.alonePhase = false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
