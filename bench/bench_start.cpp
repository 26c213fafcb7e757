// The game started as a player starts it: the time from starting the process to its first frame
// on the screen (the game says when it has shown it), and the memory it holds once the largest
// shipped level plays (its peak resident set, from the system's accounting of the ended
// process). Needs a display (make bench gives it a virtual one).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/LevelCode.h"
#include "content/LevelData.h"
#include "content/LevelFile.h"

namespace {

struct Started {
    double firstFrameMs = -1;  // -1: the game never said it showed one
    long peakKb = 0;
    int status = 0;
};

// Runs the game with `args` in a fresh data folder, timing from the fork to the line it prints
// once its first frame is shown; reads its peak resident set when it ends. `noShaderCache` runs
// it as on its first start on the machine: Mesa's shader cache off, every shader compiled.
Started Run(const std::vector<std::string>& args, bool noShaderCache = false) {
    Started out;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("mt-bench-start-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return out;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (noShaderCache) setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        dup2(pipeFd[1], STDOUT_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        std::vector<std::string> all = {MT_GAME_BINARY, "--data-dir", data.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    FILE* lines = fdopen(pipeFd[0], "r");
    char line[256];
    while (lines && std::fgets(line, sizeof line, lines)) {
        if (out.firstFrameMs < 0 && std::string(line).find("first frame shown") != std::string::npos)
            out.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (lines) std::fclose(lines);
    rusage usage{};
    wait4(child, &out.status, 0, &usage);
    out.peakKb = usage.ru_maxrss;
    std::filesystem::remove_all(data);
    return out;
}

// Process start to the first frame shown: the boot scene's loading screen. The argument 1 runs
// without the driver's shader cache.
void BM_FirstFrameShown(benchmark::State& state) {
    for (auto _ : state) {
        const Started s = Run({"--frames", "1"}, state.range(0) == 1);
        if (s.firstFrameMs < 0 || !WIFEXITED(s.status) || WEXITSTATUS(s.status) != 0) {
            state.SkipWithError("the game did not show a frame (no display?)");
            return;
        }
        state.SetIterationTime(s.firstFrameMs / 1000.0);
    }
}
BENCHMARK(BM_FirstFrameShown)->ArgName("no_shader_cache")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(10)->Repetitions(3);

// Level 60 (7 x 7, twelve models) played for two seconds after the boot scene's one.
void BM_PeakMemoryOnLevel60(benchmark::State& state) {
    LevelData level;
    std::string error, code;
    if (!LevelFile::Load(std::string(MT_DEFAULT_DATA_DIR) + "/levels/level60.json", level, error) ||
        !LevelCode::Encode(level, code, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    long peakKb = 0;
    for (auto _ : state) {
        const Started s = Run({"--level-code", code, "--frames", "180"});
        if (s.firstFrameMs < 0) {
            state.SkipWithError("the game did not show a frame (no display?)");
            return;
        }
        peakKb = s.peakKb;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_PeakMemoryOnLevel60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
