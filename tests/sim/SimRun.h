#pragma once
// Plays a level file with a script in `merge-trail sim` and reads what happened.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace levels {

struct SimResult {
    int code = -1;
    std::string log;
    bool Won() const {
        return code == 0 && log.find("\"name\":\"SuccessfullyLevelFinished\"") != std::string::npos &&
               log.find("\"name\":\"LevelFailed\"") == std::string::npos;
    }
};

// Runs `merge-trail sim` with the shipped assets, the given arguments and script.
inline SimResult RunSim(const std::string& args, const std::string& script, const std::string& tag) {
    const char* data = std::getenv("MT_DATA");
    const std::string assets =
        data && *data ? data : (std::filesystem::path(MT_APP_PATH).parent_path() / "data").string();
    const std::filesystem::path scriptFile =
        std::filesystem::temp_directory_path() / ("mt_levels_" + std::to_string(getpid()) + "_" + tag + ".jsonl");
    std::ofstream(scriptFile) << script;
    const std::string command = std::string(MT_APP_PATH) + " sim --assets '" + assets + "' " + args + " --script '" +
                                scriptFile.string() + "' 2>&1";
    SimResult r;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.log.append(buffer, n);
        const int status = pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove(scriptFile);
    return r;
}

// size: the screen as WIDTHxHEIGHT (the sim's default portrait when empty).
inline SimResult PlayInSim(const std::string& levelFile, const std::string& script, const std::string& tag,
                           const std::string& size = "") {
    return RunSim("--level '" + levelFile + "'" + (size.empty() ? "" : " --size " + size), script, tag + size);
}

}  // namespace levels
