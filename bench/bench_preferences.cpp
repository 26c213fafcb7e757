// Stored preferences: the switch read that every sound request makes, and a durable save
// (temporary file, flush, rename, folder flush) as every switch change and level start does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "platform/storage/FilePreferences.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/Preferences.h"
#include "services/PlayerStorage.h"

namespace {

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(mt::bench::g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_SwitchRead(benchmark::State& state) {
    mt::Preferences::UseMemory();
    PlayerStorage<bool> sound("_IS_GAME_SOUND_ON", true);
    const long long before = mt::bench::g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(sound.Value());
    ReportAllocations(state, before);
}
BENCHMARK(BM_SwitchRead);

// A save of a store the size of the game's (two counters, two switches) to a real folder.
void BM_DurableSave(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "mt-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    mt::Preferences::Use(std::make_unique<mt::FilePreferences>(folder));
    mt::Preferences::SetInt("Level Number Non Modulas", 3);
    mt::Preferences::SetString("_IS_GAME_SOUND_ON", "True");
    mt::Preferences::SetString("_IS_GAME_MUSIC_ON", "True");
    int level = 0;
    for (auto _ : state) {
        mt::Preferences::SetInt("Level Number Modulas", ++level);
        benchmark::DoNotOptimize(mt::Preferences::Save());
    }
    mt::Preferences::UseMemory();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
