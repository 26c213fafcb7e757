#include "puzzle/DailyPuzzle.h"

#include <array>

namespace {

struct DayShape {
    int side, ids, maxGroup;
    double rating;
    bool diagonal = false, dice = false, largeNumbers = false;
    int offCells = 0, holes = 0;
};

// Monday first.
constexpr std::array<DayShape, 7> kWeek = {{
    {5, 6, 5, 0.6, true},
    {5, 8, 4, 1.2},
    {6, 9, 5, 1.6},
    {6, 9, 5, 2.0, false, true},
    {6, 10, 5, 2.4, false, false, false, 0, 1},
    {7, 10, 6, 2.8, false, false, true},
    {7, 12, 6, 3.4},
}};

}  // namespace

DailyPlan DailyPuzzle::PlanFor(const CalendarDate& date) {
    const DayShape& day = kWeek[static_cast<size_t>(date.Weekday())];
    const int64_t days = date.Days();
    DailyPlan plan;
    plan.target.rows = plan.target.cols = day.side;
    plan.target.ids = day.ids;
    plan.target.maxGroup = day.maxGroup;
    plan.target.diagonal = day.diagonal;
    plan.target.dice = day.dice;
    plan.target.largeNumbers = day.largeNumbers;
    plan.target.offCells = day.offCells;
    plan.target.holes = day.holes;
    plan.rating = day.rating;
    // Far apart for neighbouring days, and apart from the seeds the shipped levels were made from.
    plan.seed = static_cast<uint64_t>(days) * 0x2545F4914F6CDD1Dull + 0xDA11;
    plan.chapter = static_cast<int>(days % 6);
    plan.order = static_cast<int>((days / 6) % 2);
    return plan;
}

bool DailyPuzzle::Make(const CalendarDate& date, GeneratedLevel& out, std::string& error) {
    const DailyPlan plan = PlanFor(date);
    // A board the solver cannot prove is never shown: the next seeds are tried instead.
    for (uint64_t step = 0; step < 4; ++step) {
        if (!LevelGenerator::GenerateNear(plan.seed + step * kTries, plan.target, kTries, plan.rating, out, error))
            return false;
        if (out.rating.winnable) return true;
    }
    error = date.Text() + ": no winnable board was found";
    return false;
}
