// Stored results of the daily puzzle and the endless run.
#include <gtest/gtest.h>

#include "content/GeneratedLevels.h"
#include "level/DailyProgress.h"
#include "level/EndlessProgress.h"
#include "platform/storage/Preferences.h"

namespace {

// A text that does not parse fails the calling test but does not stop it, since EXPECT lets the
// function return.
CalendarDate Day(const char* text) {
    CalendarDate d;
    std::string error;
    EXPECT_TRUE(CalendarDate::Parse(text, d, error)) << error;
    return d;
}

class DailyProgressTest : public ::testing::Test {
protected:
    // Pinning today keeps the results independent of the clock.
    void SetUp() override {
        mt::Preferences::UseMemory();
        DailyProgress::SetToday(Day("2027-01-20"));
    }
    // The pinned day is static state that would outlast the fixture, so it is dropped for
    // whichever test runs next.
    void TearDown() override { DailyProgress::SetToday(std::nullopt); }
};

}  // namespace

TEST_F(DailyProgressTest, StreakCountsDaysWonOnTheDayAndLateDaysOnlyEarnStars) {
    DailyProgress::SetToday(Day("2027-01-18"));
    DailyProgress::RecordWin(Day("2027-01-18"), 3);
    DailyProgress::SetToday(Day("2027-01-19"));
    EXPECT_EQ(DailyProgress::Streak(), 1);  // alive until today ends
    DailyProgress::RecordWin(Day("2027-01-19"), 2);
    DailyProgress::SetToday(Day("2027-01-20"));
    DailyProgress::RecordWin(Day("2027-01-20"), 1);
    EXPECT_EQ(DailyProgress::Streak(), 3);
    EXPECT_EQ(DailyProgress::BestStreak(), 3);

    DailyProgress::RecordWin(Day("2027-01-05"), 2);  // late, this month
    EXPECT_EQ(DailyProgress::Streak(), 3);
    EXPECT_EQ(DailyProgress::Stars(Day("2027-01-05")), 2);
    DailyProgress::RecordWin(Day("2027-01-20"), 3);  // a better replay keeps the best
    EXPECT_EQ(DailyProgress::Stars(Day("2027-01-20")), 3);
    // Dates come out in ascending order and once each: the 5th was recorded after the 20th yet
    // stands first, and the replayed 20th is not doubled.
    EXPECT_EQ(DailyProgress::Won(), (std::vector<std::string>{"2027-01-05", "2027-01-18", "2027-01-19", "2027-01-20"}));

    // Not playable: last month, a day to come.
    EXPECT_FALSE(DailyProgress::Playable(Day("2026-12-31")));
    EXPECT_FALSE(DailyProgress::Playable(Day("2027-01-21")));
    // A win on a day that is not playable is dropped, so its stars still read 0.
    DailyProgress::RecordWin(Day("2026-12-31"), 3);
    EXPECT_EQ(DailyProgress::Stars(Day("2026-12-31")), 0);

    // A missed day ends the streak; the best stays.
    DailyProgress::SetToday(Day("2027-01-22"));
    // The last win was on the 20th and today is the 22nd, so the 21st is the gap.
    EXPECT_EQ(DailyProgress::Streak(), 0);
    EXPECT_EQ(DailyProgress::BestStreak(), 3);
}

TEST_F(DailyProgressTest, BadStoredTextCostsOnlyItsKey) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Each row damages one key: a word for a date, dates out of order, a trailing comma, a missing
    // or too high star count, numbers out of range or with trailing letters. 2147483648 is one
    // more than a 32-bit int holds.
    const Case cases[] = {
        {DailyProgress::kWonKey, "2027-01-19,yesterday"},  {DailyProgress::kWonKey, "2027-01-19,2027-01-18"},
        {DailyProgress::kWonKey, "2027-01-19,"},           {DailyProgress::kStarsKey, "2027-01-19:4"},
        {DailyProgress::kStarsKey, "2027-01-19"},          {DailyProgress::kBestKey, "-1"},
        {EndlessProgress::kNumberKey, "0"},                {EndlessProgress::kRatingKey, "nan"},
        {EndlessProgress::kRatingKey, "99"},               {EndlessProgress::kSeedKey, "12x"},
        {EndlessProgress::kLossesKey, "2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        mt::Preferences::UseMemory();
        // A good entry goes in first to show that damage to another key does not reach it. When
        // the stars key is the damaged one, the next line overwrites this entry and the check on
        // it is skipped.
        mt::Preferences::SetString(DailyProgress::kStarsKey, "2027-01-02:2");
        mt::Preferences::SetString(c.key, c.text);
        const EndlessState s = EndlessProgress::Load();
        EXPECT_GE(s.number, 1);
        EXPECT_GE(s.rating, EndlessRun::kLowest);
        EXPECT_LE(s.rating, EndlessRun::kHighest);
        EXPECT_LE(s.losses, 1);
        EXPECT_GE(DailyProgress::BestStreak(), 0);
        if (std::string(c.key) != DailyProgress::kStarsKey) {
            EXPECT_EQ(DailyProgress::Stars(Day("2027-01-02")), 2);
        }
        DailyProgress::RecordWin(Day("2027-01-20"), 3);  // the next write repairs it
        EXPECT_EQ(DailyProgress::Stars(Day("2027-01-20")), 3);
    }
}

TEST_F(DailyProgressTest, EndlessResumesTheSameBoardAfterARestart) {
    EndlessState s = EndlessProgress::RecordWin();
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(EndlessProgress::Load().seed, s.seed);
    std::string a, b, error;
    // Both texts are built from freshly loaded state, so their equality shows that what is stored
    // is enough to give the same board again.
    ASSERT_TRUE(GeneratedLevels::EndlessText(EndlessProgress::Load(), a, error)) << error;
    ASSERT_TRUE(GeneratedLevels::EndlessText(EndlessProgress::Load(), b, error)) << error;
    EXPECT_EQ(a, b);
    const double rating = EndlessProgress::Load().rating;
    // The rating has to be lower after two losses in a row; at which of them it drops is left
    // open.
    EndlessProgress::RecordLoss();
    EndlessProgress::RecordLoss();
    EXPECT_LT(EndlessProgress::Load().rating, rating);

    LevelData daily;
    ASSERT_TRUE(GeneratedLevels::Daily(Day("2027-01-20"), daily, error)) << error;
    EXPECT_GE(daily.rows, 5);
}
