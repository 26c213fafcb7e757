// The daily puzzle and the endless run played through the sim, with the player's data kept in a
// folder between runs as the game keeps it between starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "SimRun.h"
#include "puzzle/DailyPuzzle.h"
#include "puzzle/EndlessRun.h"
#include "puzzle/LevelWriter.h"

namespace {

using nlohmann::json;

json LastProgress(const std::string& log) {
    json last;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        json r = json::parse(line, nullptr, false);
        if (r.is_object() && r.value("type", "") == "progress") last = r;
    }
    return last;
}

// The day's winning line, drawn as straight strokes, then the progress read-out.
std::vector<json> All(const std::string& log, const char* type) {
    std::vector<json> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        json r = json::parse(line, nullptr, false);
        if (r.is_object() && r.value("type", "") == type) out.push_back(r);
    }
    return out;
}

std::string Cells(const LevelBoard& board, const std::vector<int>& cells) {
    json out = json::array();
    for (int c : cells) out.push_back({board.Row(c), board.Col(c)});
    return out.dump();
}

// Loses a board: its winning line up to the first group of three or more cells, of which two
// are joined and the finger lifts, leaving the rest out.
std::string LosingStrokes(const GeneratedLevel& level) {
    std::string script;
    for (const std::vector<int>& drawn : level.line) {
        if (drawn.size() >= 3) {
            script += "{\"drag\": " + Cells(level.board, {drawn[0], drawn[1]}) + "}\n{\"release\": true}\n{\"wait\": 2}\n";
            return script;
        }
        script += "{\"drag\": " + Cells(level.board, drawn) + "}\n{\"release\": true}\n{\"wait\": 2}\n";
    }
    ADD_FAILURE() << "no group of three to leave a cell out of";
    return script;
}

std::string WinningScript(const char* day) {
    CalendarDate date;
    std::string error;
    EXPECT_TRUE(CalendarDate::Parse(day, date, error));
    GeneratedLevel level;
    EXPECT_TRUE(DailyPuzzle::Make(date, level, error)) << error;
    return LevelWriter::SimScript(level.board, level.line) + "{\"wait\": 1}\n{\"dump\": \"progress\"}\n";
}

class SimDailyTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() / ("mt_daily_" + std::to_string(getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    levels::SimResult Run(const std::string& args, const std::string& script, const std::string& tag) {
        return levels::RunSim("--data-dir '" + _dir.string() + "' " + args, script, tag);
    }
    // The last level won, so that the map offers endless; the strokes that lose its first board.
    std::string EndlessOpenWithALosingLine() {
        std::ofstream(_dir / "preferences.json") << R"({"Level Number Non Modulas": 4, "Level Number Modulas": 61, "Level Stars": "60:3"})";
        GeneratedLevel first;
        std::string error;
        EXPECT_TRUE(EndlessRun::Make(EndlessRun::Start(), first, error)) << error;
        return LosingStrokes(first);
    }
    std::filesystem::path _dir;
};

}  // namespace

TEST_F(SimDailyTest, TodaysWinStartsTheStreakAndALateWinOnlyEarnsStars) {
    const levels::SimResult today = Run("--today 2027-01-20 --daily 2027-01-20", WinningScript("2027-01-20"), "today");
    ASSERT_TRUE(today.Won()) << today.log.substr(0, 4000);
    json p = LastProgress(today.log);
    EXPECT_EQ(p["daily"]["today"], "2027-01-20");
    EXPECT_EQ(p["daily"]["won"], json::array({"2027-01-20"}));
    EXPECT_EQ(p["daily"]["streak"], 1);
    EXPECT_EQ(p["daily"]["best"], 1);
    EXPECT_EQ(p["level"], 1) << "the shipped levels' progress is not touched";

    const levels::SimResult late = Run("--today 2027-01-20 --daily 2027-01-19", WinningScript("2027-01-19"), "late");
    ASSERT_TRUE(late.Won()) << late.log.substr(0, 4000);
    p = LastProgress(late.log);
    EXPECT_EQ(p["daily"]["won"], json::array({"2027-01-19", "2027-01-20"}));
    EXPECT_EQ(p["daily"]["streak"], 1);
    EXPECT_EQ(p["daily"]["best"], 1);

    // The next day the streak is still alive until it is won or the day ends.
    p = LastProgress(Run("--today 2027-01-21", "{\"dump\": \"progress\"}\n", "next").log);
    EXPECT_EQ(p["daily"]["streak"], 1);
}

// Once the last level has been won the map shows the endless card; two losses in a row bring an
// easier board.
TEST_F(SimDailyTest, EndlessOpensFromTheMapAndTwoLossesLowerTheRating) {
    const std::string lose = EndlessOpenWithALosingLine();
    const std::string script = "{\"wait\": 1.5}\n{\"tap\": \"map\"}\n{\"wait\": 0.5}\n{\"dump\": true}\n"
                               "{\"tap\": \"endless\"}\n{\"wait\": 1.5}\n{\"dump\": true}\n{\"dump\": \"progress\"}\n" +
                               lose + "{\"tap\": \"restart\"}\n{\"wait\": 1.5}\n{\"dump\": \"progress\"}\n" + lose +
                               "{\"tap\": \"restart\"}\n{\"wait\": 1.5}\n{\"dump\": true}\n{\"dump\": \"progress\"}\n";
    const levels::SimResult r = Run("", script, "endless");
    ASSERT_EQ(r.code, 0) << r.log.substr(0, 3000);
    const std::vector<json> states = All(r.log, "state"), progress = All(r.log, "progress");
    ASSERT_EQ(states.size(), 3u) << r.log.substr(0, 3000);
    ASSERT_EQ(progress.size(), 3u);
    bool card = false;
    for (const json& part : states[0]["ui"]) card = card || part["name"] == "endless";
    EXPECT_TRUE(card) << "the map shows the endless card";
    EXPECT_EQ(states[1]["screen"], "level");
    EXPECT_EQ(progress[0]["endless"]["number"], 1);
    EXPECT_DOUBLE_EQ(progress[0]["endless"]["rating"].get<double>(), EndlessRun::kStart);
    EXPECT_DOUBLE_EQ(progress[1]["endless"]["rating"].get<double>(), EndlessRun::kStart) << "one loss: the same board";
    EXPECT_LT(progress[2]["endless"]["rating"].get<double>(), EndlessRun::kStart) << "two losses: a little easier";
    EXPECT_NE(states[2]["cells"], states[1]["cells"]) << "the restart plays the easier board";
    EXPECT_EQ(progress[2]["level"], 4) << "the shipped levels' progress is not touched";
}

// An undo of the merge that lost takes the loss back exactly: an undone first loss leaves the
// next loss a first one, and an undone second loss puts back the rating, the board and the one
// loss before it (so the next loss is the second).
TEST_F(SimDailyTest, AnUndoneLosingMergeInEndlessIsNoLoss) {
    const std::string lose = EndlessOpenWithALosingLine();
    const std::string undo = "{\"tap\": \"undo\"}\n{\"wait\": 1}\n";
    const std::string restart = "{\"tap\": \"restart\"}\n{\"wait\": 1.5}\n";
    const std::string script = "{\"wait\": 1.5}\n{\"tap\": \"map\"}\n{\"wait\": 0.5}\n{\"tap\": \"endless\"}\n{\"wait\": 1.5}\n"
                               "{\"dump\": true}\n" +
                               lose + undo + restart + lose + "{\"dump\": \"progress\"}\n" +  // a first loss again
                               restart + lose + "{\"dump\": \"progress\"}\n" + undo +           // the second, undone
                               "{\"dump\": \"progress\"}\n" + restart + "{\"dump\": true}\n" + lose +
                               "{\"dump\": \"progress\"}\n";  // the second loss in a row after all
    const levels::SimResult r = Run("", script, "endless-undo");
    ASSERT_EQ(r.code, 0) << r.log.substr(0, 3000);
    const std::vector<json> states = All(r.log, "state"), progress = All(r.log, "progress");
    ASSERT_EQ(states.size(), 2u) << r.log.substr(0, 3000);
    ASSERT_EQ(progress.size(), 4u) << r.log.substr(0, 3000);
    EXPECT_EQ(states[0]["screen"], "level");
    EXPECT_DOUBLE_EQ(progress[0]["endless"]["rating"].get<double>(), EndlessRun::kStart) << "the undone loss did not count";
    EXPECT_LT(progress[1]["endless"]["rating"].get<double>(), EndlessRun::kStart) << "two losses: a little easier";
    EXPECT_DOUBLE_EQ(progress[2]["endless"]["rating"].get<double>(), EndlessRun::kStart) << "the undo puts the rating back";
    EXPECT_EQ(states[1]["cells"], states[0]["cells"]) << "and the restart plays the same board, not the easier one";
    EXPECT_LT(progress[3]["endless"]["rating"].get<double>(), EndlessRun::kStart) << "the loss before the undone one still counts";
    for (const json& p : progress) EXPECT_EQ(p["endless"]["number"], 1);
}

TEST_F(SimDailyTest, ABadDateIsRefusedWithOneMessage) {
    for (const char* bad : {"2027-02-30", "tomorrow", "2027-1-5", "9999-01-01"}) {
        const levels::SimResult r = Run(std::string("--daily '") + bad + "'", "", "bad");
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_EQ(std::count(r.log.begin(), r.log.end(), '\n'), 1) << r.log;
        EXPECT_NE(r.log.find("--daily"), std::string::npos) << r.log;
    }
}
