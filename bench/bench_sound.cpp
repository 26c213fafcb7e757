// Cost of the sound calls the board makes on every touch and merge hop: the stored switch is read,
// the record found by name and the one-shot handed to the backend.
#include <benchmark/benchmark.h>

#include "AllocationWindow.h"
#include "BenchMain.h"
#include "audio/SoundController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/Preferences.h"

using namespace mt;

namespace {

std::shared_ptr<AudioClip> Clip(const char* name) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<int16_t>(800, 0));
}

// Silent backend: what is measured is the game's side of the call.
template <class Call>
void RunSoundCalls(benchmark::State& state, Call call) {
    Preferences::UseMemory();
    Audio::SetDevice(nullptr);
    {
        Engine engine;
        GameObject* o = GameObject::Create("SoundController");
        auto* sfx = o->AddComponent<SoundController>();
        sfx->Sound_SourceHolder = o;
        sfx->Sound_Entries = {{"merge", Clip("merge")}, {"level successful", Clip("win")},
                              {"level fail", Clip("fail")}, {"button", Clip("button")}};
        std::vector<std::shared_ptr<AudioClip>> touch;
        for (int i = 0; i < 8; ++i) touch.push_back(Clip("touch"));
        sfx->soundSets = {{"Touch", touch}};
        for (int i = 0; i < 64; ++i) call();  // warm: source made, buffers reserved

        bench::AllocationWindow allocations;
        allocations.Start();
        for (auto _ : state) call();
        allocations.Stop();
        allocations.Report(state, "allocs/call", static_cast<double>(state.iterations()));
    }
}

void BM_TouchSetEntry(benchmark::State& state) {
    RunSoundCalls(state, [] { SoundController::PlaySoundSetEntry("Touch"); });
}
BENCHMARK(BM_TouchSetEntry);

void BM_MergeSound(benchmark::State& state) {
    RunSoundCalls(state, [] { SoundController::PlaySound("merge"); });
}
BENCHMARK(BM_MergeSound);

}  // namespace

MT_BENCH_MAIN()
