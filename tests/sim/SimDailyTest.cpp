// The daily puzzle and the endless run played through the sim, with the player's data kept in a
// folder between runs as the game keeps it between starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "SimRun.h"
#include "puzzle/DailyPuzzle.h"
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

TEST_F(SimDailyTest, ABadDateIsRefusedWithOneMessage) {
    for (const char* bad : {"2027-02-30", "tomorrow", "2027-1-5", "9999-01-01"}) {
        const levels::SimResult r = Run(std::string("--daily '") + bad + "'", "", "bad");
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_EQ(std::count(r.log.begin(), r.log.end(), '\n'), 1) << r.log;
        EXPECT_NE(r.log.find("--daily"), std::string::npos) << r.log;
    }
}
