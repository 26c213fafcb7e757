// The sim's taps go through the interface's hit test: a failed level restarted, then skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Picks the assets folder for the sim: MT_DATA when it is set and not empty, otherwise the data
// folder beside the program.
std::string DataDir() {
    const char* data = std::getenv("MT_DATA");
    return data && *data ? data : (std::filesystem::path(MT_APP_PATH).parent_path() / "data").string();
}

// Runs the program's sim on a script and returns its stdout and stderr together. The exit code is
// written only after the process has ended, so when popen fails the caller's value stays.
std::string Sim(const std::filesystem::path& script, int& code) {
    const std::string command = std::string(MT_APP_PATH) + " sim --assets " + DataDir() + " --script " + script.string() + " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    // A process that ended in another way than by exiting, by a signal for example, has no exit
    // code and gives -1.
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(SimTap, RestartAndSkipAreTappedWhereTheyAreDrawn) {
    // The process id in the name keeps test runs that go on at the same time from sharing a
    // script.
    const std::filesystem::path script = std::filesystem::temp_directory_path() / ("mt_sim_tap_" + std::to_string(getpid()) + ".jsonl");
    // Level 1: join the pair, then lift group 2 half drawn: it fails.
    std::ofstream(script) << "{\"wait\": 1.5}\n"
                             "{\"tap\": \"skip\"}\n"  // not shown on a first attempt
                             "{\"drag\": [[0, 0], [0, 1]]}\n{\"release\": true}\n{\"wait\": 1.5}\n"
                             "{\"drag\": [[0, 1], [1, 1]]}\n{\"release\": true}\n{\"wait\": 2}\n"
                             "{\"tap\": \"restart\"}\n{\"wait\": 1}\n"
                             "{\"tap\": \"skip\"}\n{\"wait\": 0.5}\n"
                             "{\"tap\": \"sound\"}\n{\"dump\": true}\n";
    // Starting at -1 makes the exit code check fail when the sim could not be started.
    int code = -1;
    const std::string out = Sim(script, code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("\"name\":\"LevelFailed\""), std::string::npos) << out;
    // Boot, level 1, level 1 again, level 2.
    EXPECT_EQ(Count(out, "\"type\":\"scene\",\"index\":1"), 2u) << out;
    EXPECT_EQ(Count(out, "\"type\":\"scene\",\"index\":2"), 1u) << out;
    EXPECT_EQ(Count(out, "\"name\":\"button\""), 2u) << "restart and skip click; the sound switch does not";
    EXPECT_NE(out.find("_IS_GAME_SOUND_ON"), std::string::npos) << out;
    std::filesystem::remove(script);
}

}  // namespace
