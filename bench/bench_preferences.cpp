// Stored preferences: the switch read that every sound request makes, and a durable save
// (temporary file, flush, rename, folder flush) as every switch change and level start does.
// Allocations per operation in bench_preferences_allocations.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "AllocationWindow.h"
#include "BenchMain.h"
#include "platform/storage/FilePreferences.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/Preferences.h"
#include "services/PlayerStorage.h"

namespace {

void BM_SwitchRead(benchmark::State& state) {
    mt::Preferences::UseMemory();
    PlayerStorage<bool> sound("_IS_GAME_SOUND_ON", true);
    mt::bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) benchmark::DoNotOptimize(sound.Value());
    allocations.Stop();
    allocations.Report(state, "allocs/op", static_cast<double>(state.iterations()));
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
    mt::bench::AllocationWindow allocations;
    allocations.Start();
    for (auto _ : state) {
        mt::Preferences::SetInt("Level Number Modulas", ++level);
        benchmark::DoNotOptimize(mt::Preferences::Save());
    }
    allocations.Stop();
    allocations.Report(state, "allocs/op", static_cast<double>(state.iterations()));
    mt::Preferences::UseMemory();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMicrosecond);

}  // namespace

MT_BENCH_MAIN()
