// The map in the sim, as a player goes through it on the shipped levels: win levels 1 to 5, open
// the map, play level 2 again with a failure first (2 stars; its best stays 3), open level 6
// (the furthest), tap locked level 9 (the map stays and says it is locked). Then a stored file
// from before the map opens with its level, and a reset clears the progress and keeps the
// sound and music switches.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "SimRun.h"
#include "../storage/TempFolder.h"

namespace {

using nlohmann::json;

const std::filesystem::path kSource = MT_SOURCE_DIR;

std::string LevelScript(int level) {
    std::ostringstream text;
    text << std::ifstream(kSource / "tests" / "sim" / ((level < 10 ? "level0" : "level") + std::to_string(level) + ".jsonl"))
                .rdbuf();
    return text.str();
}

std::vector<json> Records(const std::string& log, const std::string& type) {
    std::vector<json> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const json r = json::parse(line, nullptr, false);
        if (r.is_object() && r.value("type", "") == type) out.push_back(r);
    }
    return out;
}

bool Shows(const json& state, const std::string& name) {
    for (const json& part : state["ui"])
        if (part["name"] == name) return true;
    return false;
}

TEST(SimMap, WinFiveReplayOneWithAFailureOpenTheFurthestAndTapALockedOne) {
    mt::test::TempFolder folder;
    std::string script;
    // Each win screen stays until its last star is in.
    for (int level = 1; level <= 5; ++level) script += LevelScript(level) + "{\"wait\": 1.5}\n{\"tap\": \"next\"}\n";
    script += "{\"wait\": 1.5}\n{\"tap\": \"map\"}\n{\"wait\": 0.5}\n{\"dump\": true}\n{\"dump\": \"progress\"}\n";
    // Level 2 again: half of the first group and a lift fails it; the failure screen's restart;
    // then the winning script.
    script += "{\"tap\": \"level-2\"}\n{\"wait\": 1.5}\n{\"drag\": [[0, 0], [0, 1]]}\n{\"release\": true}\n{\"wait\": 1.5}\n";
    script += "{\"tap\": \"restart\"}\n" + LevelScript(2) + "{\"wait\": 1.5}\n{\"dump\": \"progress\"}\n";
    script += "{\"tap\": \"map\"}\n{\"wait\": 0.5}\n{\"tap\": \"level-6\"}\n{\"wait\": 1.5}\n{\"dump\": true}\n{\"dump\": \"progress\"}\n";
    script += "{\"tap\": \"map\"}\n{\"wait\": 0.5}\n{\"tap\": \"level-9\"}\n{\"wait\": 0.5}\n{\"dump\": true}\n";
    const levels::SimResult r = levels::RunSim("--data-dir '" + folder.path() + "'", script, "map");
    ASSERT_EQ(r.code, 0) << r.log;

    const std::vector<json> progress = Records(r.log, "progress");
    ASSERT_EQ(progress.size(), 3u) << r.log;
    const json allThree = {{"1", 3}, {"2", 3}, {"3", 3}, {"4", 3}, {"5", 3}};
    EXPECT_EQ(progress[0]["level"], 6);
    EXPECT_EQ(progress[0]["furthest"], 6);
    EXPECT_EQ(progress[0]["stars"], allThree);
    EXPECT_EQ(progress[1]["stars"], allThree) << "the replay's 2 stars keep the best of 3";
    EXPECT_EQ(progress[1]["level"], 6) << "a replay leaves the stored level";
    EXPECT_EQ(progress[2]["level"], 6);
    EXPECT_EQ(progress[2]["furthest"], 6);

    // Each win's chimes: three stars for each of the first five, two for the replay after a failure.
    int chimes = 0, wins = 0;
    std::vector<int> perWin;
    std::istringstream lines(r.log);
    for (std::string line; std::getline(lines, line);) {
        const json rec = json::parse(line, nullptr, false);
        if (rec.value("type", "") == "sound" && rec.value("name", "").rfind("star ", 0) == 0) ++chimes;
        if (rec.value("name", "") == "SuccessfullyLevelFinished" && wins++ > 0) {
            perWin.push_back(chimes);
            chimes = 0;
        }
    }
    perWin.push_back(chimes);
    EXPECT_EQ(perWin, (std::vector<int>{3, 3, 3, 3, 3, 2})) << r.log;

    const std::vector<json> states = Records(r.log, "state");
    ASSERT_GE(states.size(), 8u);
    const json& map = states[5];
    EXPECT_EQ(map["screen"], "map");
    for (const char* name : {"level-1", "level-6", "level-9", "settings"}) EXPECT_TRUE(Shows(map, name)) << name;
    const json& six = states[states.size() - 2];
    EXPECT_EQ(six["screen"], "level");
    EXPECT_FALSE(six["cells"].empty());
    const json& locked = states.back();
    EXPECT_EQ(locked["screen"], "map");
    EXPECT_TRUE(Shows(locked, "locked"));

    std::vector<std::string> scenes;
    for (const json& s : Records(r.log, "scene")) scenes.push_back(s["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"boot", "level01", "level02", "level03", "level04", "level05", "level06",
                                                "map", "level02", "level02", "map", "level06", "map"}));
    // Opening from the map reports the level's start as "next" does.
    std::vector<std::string> starts;
    for (const json& a : Records(r.log, "analytics"))
        if (a["status"] == "start") starts.push_back(a["id"]);
    EXPECT_EQ(starts, (std::vector<std::string>{"0002", "0003", "0004", "0005", "0006", "0002", "0002", "0006"}));
}

TEST(SimMap, AFileFromBeforeOpensItsLevelAndTheResetKeepsTheSwitches) {
    mt::test::TempFolder folder;
    std::ofstream(folder.File("preferences.json"))
        << R"({"Level Number Non Modulas": 4, "Level Number Modulas": 4, "_IS_GAME_SOUND_ON": "False", "_IS_GAME_MUSIC_ON": "True"})";
    const std::string script =
        "{\"wait\": 1.5}\n{\"dump\": true}\n{\"tap\": \"map\"}\n{\"wait\": 0.5}\n{\"dump\": true}\n{\"dump\": \"progress\"}\n"
        "{\"tap\": \"settings\"}\n{\"dump\": true}\n{\"tap\": \"music\"}\n{\"tap\": \"reset\"}\n{\"tap\": \"reset-yes\"}\n"
        "{\"wait\": 0.2}\n{\"dump\": true}\n{\"dump\": \"progress\"}\n";
    const levels::SimResult r = levels::RunSim("--data-dir '" + folder.path() + "'", script, "reset");
    ASSERT_EQ(r.code, 0) << r.log;
    std::vector<std::string> scenes;
    for (const json& s : Records(r.log, "scene")) scenes.push_back(s["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"boot", "level04", "map"}));
    const std::vector<json> progress = Records(r.log, "progress");
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0]["level"], 4);
    EXPECT_EQ(progress[0]["furthest"], 4);
    EXPECT_TRUE(progress[0]["stars"].empty());
    EXPECT_EQ(progress[1]["level"], 1);
    EXPECT_EQ(progress[1]["furthest"], 1);
    const std::vector<json> states = Records(r.log, "state");
    ASSERT_EQ(states.size(), 4u);
    EXPECT_TRUE(Shows(states[1], "level-4"));
    EXPECT_EQ(states[2]["screen"], "settings");
    EXPECT_TRUE(Shows(states[2], "vibration"));
    EXPECT_EQ(states[3]["screen"], "map");

    std::ifstream stored(folder.File("preferences.json"));
    const json prefs = json::parse(stored, nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    EXPECT_FALSE(prefs.contains("Level Number Non Modulas"));
    EXPECT_FALSE(prefs.contains("Level Number Modulas"));
    EXPECT_FALSE(prefs.contains("Furthest Level"));
    EXPECT_EQ(prefs["_IS_GAME_SOUND_ON"], "False");
    EXPECT_EQ(prefs["_IS_GAME_MUSIC_ON"], "False") << "the music switch, tapped before the reset, stays as set";
    EXPECT_EQ(prefs["Progress Version"], "1");
}

}  // namespace
