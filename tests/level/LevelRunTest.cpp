// The level progression of a whole play session, run as the real thing: the game's scenes on
// the preference file and the analytics outbox in a data folder, and closing and reopening the
// app as a second process on the same folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../core/TestEngine.h"
#include "../storage/TempFolder.h"
#include "LevelSceneShells.h"
#include "content/BuildSettings.h"
#include "content/GameScenes.h"
#include "level/LevelController.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/device/LocalServices.h"
#include "platform/storage/FilePreferences.h"
#include "platform/storage/Preferences.h"

extern char** environ;

namespace {

using namespace mt;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The counters as the preference file on disk holds them (not the store in memory); an absent
// counter reads as its default, 1.
std::pair<int, int> CountersOnDisk(const std::string& folder) {
    Preferences::Values values;
    std::string reason;
    const std::string text = ReadFile(folder + "/" + FilePreferences::kFileName);
    if (!text.empty() && !Preferences::Decode(text, values, reason)) return {-1, -1};
    auto read = [&](const char* key) {
        const auto it = values.find(key);
        return it == values.end() ? 1 : std::get<int>(it->second);
    };
    return {read(LevelController::_levelNumberPrefStringNonModulas), read(LevelController::_levelNumberPrefStringModulas)};
}

// Ids of the progression starts in the analytics outbox file, from line `from` on.
std::vector<std::string> StartsInOutbox(const std::string& folder, size_t& from) {
    std::vector<std::string> ids;
    std::ifstream in(folder + "/" + LocalServices::kAnalyticsOutbox);
    size_t n = 0;
    for (std::string line; std::getline(in, line); ++n) {
        if (n < from) continue;
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.value("event", "") == "progression" && record.value("status", "") == "start")
            ids.push_back(record.value("id", ""));
    }
    from = n;
    return ids;
}

// One app run: plays the steps named in MT_LEVEL_RUN_STEPS on the data folder MT_LEVEL_RUN_DATA
// and writes one JSON line per step to MT_LEVEL_RUN_REPORT. Run only by the test below, in a
// process of its own.
TEST(LevelRunApp, DISABLED_Play) {
    const char* folder = std::getenv("MT_LEVEL_RUN_DATA");
    const char* stepList = std::getenv("MT_LEVEL_RUN_STEPS");
    const char* reportPath = std::getenv("MT_LEVEL_RUN_REPORT");
    ASSERT_TRUE(folder && stepList && reportPath);
    Log::SetConsoleEnabled(false);

    // As the game starts: the App on the data folder, reading the build file there.
    AppSettings settings;
    settings.assetsDir = MT_DEFAULT_DATA_DIR;
    settings.storage = AppStorage::DataFolder;
    settings.userDataDir = folder;
    App app(settings);
    HeadlessDriver driver(app);
    Engine& engine = app.engine();
    SceneManager& scenes = engine.scenes();
    const std::string buildFile = std::string(folder) + "/build.json";
    std::ofstream(buildFile) << R"({"scenes": ["boot", "level1", "level2", "level3", "level4"], "LevelToRepeatFrom": 2})";
    AppGame game;
    game.startFreshRun = GameScenes::StartFreshRun;
    game.setUpScenes = [&](SceneManager& s, const AppSettings&) {
        if (!BuildSettings::Load(buildFile, s)) return false;
        test::RegisterShellScenes(s);
        return true;
    };
    int loads = 0;
    scenes.sceneLoaded().Add([&](Scene&, LoadSceneMode) { ++loads; });

    std::ofstream report(reportPath);
    size_t outboxLine = 0;
    StartsInOutbox(folder, outboxLine);  // what earlier runs left there
    std::stringstream steps(stepList);
    for (std::string step; std::getline(steps, step, ',');) {
        const int loadsBefore = loads;
        if (step == "boot") {
            ASSERT_TRUE(app.Boot(game));
            for (int frame = 0; frame < 120 && scenes.GetActiveScene().buildIndex() == 0; ++frame) driver.Step();
        } else {
            if (step == "next") LevelController::Instance().LoadNextLevel();
            if (step == "restart") LevelController::Instance().RestartLevel();
            driver.Step(30);
        }
        const auto [nonModulas, modulas] = CountersOnDisk(folder);
        nlohmann::json line = {{"step", step},
                               {"scene", scenes.GetActiveScene().buildIndex()},
                               {"loads", loads - loadsBefore},
                               {"nonModulas", nonModulas},
                               {"modulas", modulas},
                               {"label", test::LabelText("LevelText")},
                               {"winLabel", test::LabelText("LevelSuccessText")},
                               {"starts", StartsInOutbox(folder, outboxLine)}};
        report << line.dump() << "\n";
    }
}

struct Step {
    const char* step;
    int scene;
    int nonModulas;
    int modulas;
    std::vector<std::string> starts;
};

// Runs this test program again as one app run and gives its report.
std::vector<nlohmann::json> RunApp(const std::string& folder, const std::string& steps) {
    const std::string report = folder + "/report-" + std::to_string(::getpid()) + "-" + steps.substr(0, 4) + ".jsonl";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("MT_LEVEL_RUN_DATA=" + folder);
    env.push_back("MT_LEVEL_RUN_STEPS=" + steps);
    env.push_back("MT_LEVEL_RUN_REPORT=" + report);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = "/proc/self/exe", filter = "--gtest_filter=LevelRunApp.DISABLED_Play",
                disabled = "--gtest_also_run_disabled_tests", brief = "--gtest_brief=1";
    char* argv[] = {exe.data(), filter.data(), disabled.data(), brief.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    const std::string output = report + ".out";
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, "/proc/self/exe", &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start the app run";
        return {};
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "app run '" << steps << "' failed:\n"
                                                               << ReadFile(output);
    std::vector<nlohmann::json> lines;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

void ExpectSteps(const std::vector<nlohmann::json>& report, const std::vector<Step>& expected) {
    ASSERT_EQ(report.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Step& e = expected[i];
        const nlohmann::json& r = report[i];
        SCOPED_TRACE("step " + std::to_string(i + 1) + " (" + e.step + ")");
        EXPECT_EQ(r["step"], e.step);
        EXPECT_EQ(r["scene"], e.scene);
        EXPECT_EQ(r["loads"], e.step == std::string("boot") ? 2 : 1);  // boot opens itself, then the level
        EXPECT_EQ(r["nonModulas"], e.nonModulas);
        EXPECT_EQ(r["modulas"], e.modulas);
        const std::string label = "Level " + std::to_string(e.modulas);
        EXPECT_EQ(r["label"], label);
        EXPECT_EQ(r["winLabel"], label);
        EXPECT_EQ(r["starts"].get<std::vector<std::string>>(), e.starts);
    }
}

TEST(LevelRunTest, PlaySessionThenReopenOnTheSameDataFolder) {
    test::TempFolder folder;
    ExpectSteps(RunApp(folder.path(), "boot,next,restart,next,next,next"),
                {{"boot", 1, 1, 1, {}},
                 {"next", 2, 2, 2, {"0002"}},
                 {"restart", 2, 2, 2, {"0002"}},
                 {"next", 3, 3, 3, {"0003"}},
                 {"next", 4, 4, 4, {"0004"}},
                 {"next", 2, 2, 5, {"0005"}}});
    // The app closed and opened again: the same level, no start reported for it.
    ExpectSteps(RunApp(folder.path(), "boot"), {{"boot", 2, 2, 5, {}}});
}

}  // namespace
