// Per-frame cost of picking and pointer messages over a board of cell colliders, and of the
// physics step with a few bodies resting on the board; heap allocations per frame in
// bench_picking_allocations.
#include <benchmark/benchmark.h>

#include "AllocationWindow.h"
#include "BenchMain.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PointerDispatcher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"

using namespace mt;

namespace {

class Listener : public Component {
public:
    void OnMouseEnter() override { ++count; }
    void OnMouseOver() override { ++count; }
    void OnMouseDrag() override { ++count; }
    int count = 0;
};

// A side x side board of unit cells 1.25 apart on a floor, seen from above at an angle.
void BuildBoard(int side) {
    GameObject* cam = GameObject::Create("camera");
    cam->transform().SetPosition({0, 12, -6});
    cam->transform().SetEulerAngles({60, 0, 0});
    cam->AddComponent<Camera>()->isMain = true;
    GameObject* floor = GameObject::Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 0.2f, 40};
    // Centres the board on x = z = 0: with side 8 the origin is -4.375 and the last cell sits at
    // -4.375 + 7 * 1.25 = 4.375.
    const float origin = -0.625f * static_cast<float>(side - 1);
    for (int x = 0; x < side; ++x) {
        for (int z = 0; z < side; ++z) {
            GameObject* cell = GameObject::Create("cell");
            cell->transform().SetPosition({origin + 1.25f * static_cast<float>(x), 0, origin + 1.25f * static_cast<float>(z)});
            cell->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
            cell->AddComponent<Listener>();
        }
    }
}

void BM_PointerFrame(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(1080, 1920);
    PointerDispatcher dispatcher{Camera::PointerRay};
    BuildBoard(static_cast<int>(state.range(0)));
    // The finger sweeps back and forth across the screen with the button held.
    int frame = 0;
    auto step = [&] {
        // t climbs from 0 to 239/240 and then drops to 0, so the pointer jumps back to (100, 700)
        // every 240 frames; at frame 120 it is at (540, 950).
        const float t = static_cast<float>(frame++ % 240) / 240.0f;
        Input::SetPointer({100 + 880 * t, 700 + 500 * t}, true);
        engine.Step(1.0f / 60);
    };
    // One full sweep before counting, so each pointer position has been visited once and the first
    // measured frame starts again at t = 0.
    for (int i = 0; i < 240; ++i) step();
    bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) step();
    allocations.Stop();
    allocations.Report(state, "allocs/frame", static_cast<double>(state.iterations()));
    // The board itself accounts for side * side cells plus the floor: 65 for side 8, 257 for side
    // 16.
    state.counters["colliders"] = static_cast<double>(Collider::all().size());
}
BENCHMARK(BM_PointerFrame)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_PhysicsFrame(benchmark::State& state) {
    Engine engine;
    PhysicsWorld world;
    BuildBoard(8);
    const int bodies = static_cast<int>(state.range(0));
    for (int i = 0; i < bodies; ++i) {
        GameObject* o = GameObject::Create("slice");
        // Twelve bodies to a row, 0.7 apart, each further row one unit higher: body 13 starts at x
        // = -3.3, y = 2. The z of 0.3 lies over the cells centred at z = 0.625, which reach from
        // 0.125 to 1.125.
        o->transform().SetPosition({-4.0f + 0.7f * static_cast<float>(i % 12), 1.0f + static_cast<float>(i / 12), 0.3f});
        o->transform().SetLocalScale({0.3f, 0.1f, 0.3f});
        // Odd bodies are spheres and even ones boxes; as a row holds twelve, a body starts above
        // one of its own shape.
        if (i % 2) o->AddComponent<SphereCollider>();
        else o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>();
    }
    // 300 steps are five simulated seconds, kept out of both the timing and the allocation count.
    for (int i = 0; i < 300; ++i) engine.Step(1.0f / 60);  // everything has landed
    bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) engine.Step(1.0f / 60);
    allocations.Stop();
    allocations.Report(state, "allocs/frame", static_cast<double>(state.iterations()));
    // Read once after the loop, so it is the contact count left by the last step, not an average.
    state.counters["contacts"] = static_cast<double>(world.contactCount());
}
BENCHMARK(BM_PhysicsFrame)->Arg(4)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace

MT_BENCH_MAIN()
