// The daily puzzle and the endless run: the calendar they count by, the boards they make and the
// rule that moves the endless rating.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "puzzle/CalendarDate.h"
#include "puzzle/DailyPuzzle.h"
#include "puzzle/EndlessRun.h"
#include "puzzle/LevelSolver.h"

// Besides impossible days, the refused texts cover a missing zero, a trailing character, other
// separators and years outside the accepted range. The leap day passes for 2024 and fails for
// 2023.
TEST(CalendarDate, ReadsRealDaysAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        int weekday;  // 0 Monday
    };
    const Case cases[] = {
        {"2027-01-02", true, 5},  {"2000-01-01", true, 5},  {"2024-02-29", true, 3}, {"2999-12-31", true, 1},
        {"1970-01-01", false, 0}, {"2023-02-29", false, 0}, {"2027-13-01", false, 0}, {"2027-00-10", false, 0},
        {"2027-04-31", false, 0}, {"2027-1-02", false, 0},  {"2027-01-02x", false, 0}, {"", false, 0},
        {"20a7-01-02", false, 0}, {"3000-01-01", false, 0}, {"2027/01/02", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CalendarDate d;
        std::string error;
        ASSERT_EQ(CalendarDate::Parse(c.text, d, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            // A refused text leaves no date worth reading, so the remaining checks are skipped.
            continue;
        }
        EXPECT_EQ(d.Text(), c.text);
        EXPECT_EQ(d.Weekday(), c.weekday);
        // Going to a day number and back must give the same date, which day arithmetic depends on.
        EXPECT_EQ(CalendarDate::FromDays(d.Days()), d);
    }
    CalendarDate d;
    std::string error;
    ASSERT_TRUE(CalendarDate::Parse("2027-12-31", d, error));
    EXPECT_EQ(d.Plus(1).Text(), "2028-01-01");
    // 2027 is not a leap year, so 365 days back from its last day is the last day of 2026.
    EXPECT_EQ(d.Plus(-365).Text(), "2026-12-31");
}

// 400 days in a row: every board proven, no two alike, and the week's ramp shows in the ratings.
TEST(DailyPuzzle, FourHundredDaysAreWinnableDistinctAndRampUpOverTheWeek) {
    CalendarDate start;
    std::string error;
    ASSERT_TRUE(CalendarDate::Parse("2027-01-04", start, error));  // a Monday
    std::set<std::vector<int>> boards;
    std::array<double, 7> ratingSum{};
    // 400 days are 57 weeks and one day, so Monday comes up 58 times and the other days 57. The
    // ramp therefore compares averages, not sums.
    std::array<int, 7> count{};
    for (int i = 0; i < 400; ++i) {
        const CalendarDate day = start.Plus(i);
        SCOPED_TRACE(day.Text());
        GeneratedLevel level;
        ASSERT_TRUE(DailyPuzzle::Make(day, level, error)) << error;
        // A fresh solver judges the board, so the proof does not rest on what the generator
        // reported.
        LevelSolver solver(level.board);
        ASSERT_TRUE(solver.Analyse(error)) << error;
        ASSERT_TRUE(solver.Rating().winnable);
        EXPECT_GE(level.board.rows, 5);
        EXPECT_LE(level.board.rows, 7);
        std::vector<int> key = level.board.cells;
        // The cells are one flat list, so boards of different shapes could hold the same numbers.
        // The row count tells them apart.
        key.push_back(level.board.rows);
        EXPECT_TRUE(boards.insert(key).second) << "the same board as an earlier day";
        ratingSum[static_cast<size_t>(day.Weekday())] += solver.Rating().rating;
        ++count[static_cast<size_t>(day.Weekday())];
    }
    for (int w = 1; w < 7; ++w)
        EXPECT_LT(ratingSum[w - 1] / count[w - 1], ratingSum[w] / count[w]) << "weekday " << w;
    // The same date gives the same board again.
    GeneratedLevel a, b;
    ASSERT_TRUE(DailyPuzzle::Make(start, a, error));
    ASSERT_TRUE(DailyPuzzle::Make(start, b, error));
    EXPECT_EQ(a.board.cells, b.board.cells);
}

TEST(EndlessRun, RatingRisesSlowlyAndSettlesOnResults) {
    EndlessState s = EndlessRun::Start();
    EXPECT_EQ(s.number, 1);
    EXPECT_DOUBLE_EQ(s.rating, EndlessRun::kStart);
    // Kept to tell a repeated board from a new one: the seed must survive the first loss and
    // change on the second.
    const uint64_t firstSeed = s.seed;

    EndlessRun::AfterLoss(s);  // one loss: the same board again
    EXPECT_EQ(s.seed, firstSeed);
    EXPECT_DOUBLE_EQ(s.rating, EndlessRun::kStart);
    EndlessRun::AfterLoss(s);  // two in a row: a little easier, a new board, the same number
    EXPECT_NE(s.seed, firstSeed);
    EXPECT_EQ(s.number, 1);
    EXPECT_NEAR(s.rating, EndlessRun::kStart - EndlessRun::kSlump, 1e-9);

    // The two losses have already lowered the rating, so the wins are measured from here. The
    // third win in a row earns the streak bonus on top of its normal step.
    const double before = s.rating;
    EndlessRun::AfterWin(s);
    EndlessRun::AfterWin(s);
    EXPECT_NEAR(s.rating, before + 2 * EndlessRun::kStep, 1e-9);
    EndlessRun::AfterWin(s);  // third in a row
    EXPECT_NEAR(s.rating, before + 3 * EndlessRun::kStep + EndlessRun::kStreakUp, 1e-9);
    // Three wins took the number from 1 to 4, and the losses left it alone.
    EXPECT_EQ(s.number, 4);

    // Far more results than the range needs, so the rating must stop exactly at its limit, first
    // at the top and then at the bottom.
    for (int i = 0; i < 200; ++i) EndlessRun::AfterWin(s);
    EXPECT_DOUBLE_EQ(s.rating, EndlessRun::kHighest);
    for (int i = 0; i < 200; ++i) EndlessRun::AfterLoss(s);
    EXPECT_DOUBLE_EQ(s.rating, EndlessRun::kLowest);

    std::string error;
    for (double rating : {EndlessRun::kLowest, 2.0, EndlessRun::kHighest}) {
        // Only the rating is replaced; the seed and number stay as the long run of losses left
        // them.
        s.rating = rating;
        GeneratedLevel level;
        ASSERT_TRUE(EndlessRun::Make(s, level, error)) << error;
        EXPECT_TRUE(level.rating.winnable);
    }
}
