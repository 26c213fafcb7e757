// Steady-state frame cost of the engine core: many objects, each with one updating component
// that moves its transform, plus a waiting routine per hundred objects; heap allocations per frame
// in bench_frame_allocations.
#include <benchmark/benchmark.h>

#include "AllocationWindow.h"
#include "BenchMain.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace mt;

namespace {

class Spinner : public Component {
public:
    void Update() override {
        _angle += 90.0f * Time::deltaTime();
        Vector3 p = transform().localPosition();
        p.y = _angle * 0.001f;
        transform().SetLocalPosition(p);
    }
    Routine Pulse() {
        for (;;) co_await WaitForSeconds(0.25f);
    }

private:
    float _angle = 0;
};

void BM_SteadyFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < objects; ++i) {
        GameObject* o = GameObject::Create("o");
        o->transform().SetParent(&root->transform(), false);
        auto* s = o->AddComponent<Spinner>();
        if (i % 100 == 0) s->StartCoroutine(s->Pulse());
    }
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);  // warm: starts done, lists compacted

    bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    allocations.Stop();
    allocations.Report(state, "allocs/frame", static_cast<double>(state.iterations()));
    state.counters["objects"] = objects;
}
BENCHMARK(BM_SteadyFrame)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

MT_BENCH_MAIN()
