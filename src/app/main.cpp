// merge-trail: the game; "merge-trail sim ..." plays a script headless. Each command lives in
// its own file; this only picks one.
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "app/SimCommand.h"

// Picks one run mode and returns its exit code. The web build ignores its arguments. Elsewhere the
// first argument is compared exactly with "sim" and "level" before any option parsing, so those
// words count only in first place.
int main(int argc, char** argv) {
#if defined(__EMSCRIPTEN__)
    (void)argc;
    (void)argv;
    return RunWebGame();
#else
    // Skips the program name and the command word; a bare "sim" hands over an empty span.
    if (argc > 1 && std::strcmp(argv[1], "sim") == 0) return SimCommand::Run(std::span<char*>(argv + 2, argv + argc));
    if (argc > 1 && std::strcmp(argv[1], "level") == 0) return RunLevelCommand(std::span<char*>(argv + 2, argv + argc));

    // With argc 0 both ends are argv, giving an empty list instead of a range that starts past its
    // end.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    GameOptions options;
    std::string error;
    if (!GameOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "merge-trail: %s\n(merge-trail --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(GameOptions::Usage().c_str(), stdout);
        return 0;
    }
    // Tested before the sim branch, which would otherwise take a gallery run that also has a level
    // code.
    if (options.gallery && !options.screenshotPath.empty()) return RunGallerySheet(options);
    if (options.scripted() || (!options.levelCode.empty() && !options.screenshotPath.empty())) {
        // Scripted pictures run through the sim, which draws offscreen at the size asked for.
        std::vector<std::string> simArgs = {"--screenshot", options.screenshotPath,
                                            "--after", std::to_string(options.afterSeconds),
                                            "--script", options.scriptPath.empty() ? "/dev/null" : options.scriptPath,
                                            "--events", "/dev/null"};
        if (!options.levelPath.empty()) simArgs.insert(simArgs.end(), {"--level", options.levelPath});
        if (!options.levelCode.empty()) simArgs.insert(simArgs.end(), {"--level-code", options.levelCode});
        if (!options.size.empty()) simArgs.insert(simArgs.end(), {"--size", options.size});
        if (!options.dataDir.empty()) simArgs.insert(simArgs.end(), {"--data-dir", options.dataDir});
        // Zero is a real value and is passed on; only a negative count leaves the option out.
        if (options.hints >= 0) simArgs.insert(simArgs.end(), {"--hints", std::to_string(options.hints)});
        // The pointers refer into the strings of simArgs, so they are collected after the last
        // insert, which could move those strings.
        std::vector<char*> argvSim;
        for (std::string& a : simArgs) argvSim.push_back(a.data());
        return SimCommand::Run(std::span<char*>(argvSim.data(), argvSim.size()));
    }
    return RunNativeGame(options);
#endif
}
