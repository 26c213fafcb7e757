#pragma once
// One board a day, made by the generator from the date alone, so that every copy of the game
// (native or browser, any time zone) shows the same board on the same date with nothing fetched.
//
// The week ramps up: Monday is the easiest day, Sunday the hardest. The rating the generator
// aims at rises from 0.6 to 3.4 (about 0.45 a day) and the boards grow from 5 × 5 to 7 × 7;
// each weekday has a kind of board of its own (corners on Monday, dice on Thursday, a hole on
// Friday, large numbers on Saturday, the full twelve numbers on Sunday). The chapter whose
// models it uses turns with the days, one chapter a day. docs/levels.md has the table.
#include <cstdint>
#include <string>

#include "puzzle/CalendarDate.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelTarget.h"

struct DailyPlan {
    LevelTarget target;
    double rating = 0;  // the rating the generator aims at
    uint64_t seed = 0;
    int chapter = 0;    // whose models, 0 to 5
    int order = 0;      // which of the chapter's two model orders
};

class DailyPuzzle {
public:
    // Boards generated per day, the one rated nearest the day's aim kept.
    static constexpr int kTries = 6;

    static DailyPlan PlanFor(const CalendarDate& date);
    // Makes the day's board and proves it can be won (the solver, not only the generator's own
    // line); false with a message when no board could be made.
    static bool Make(const CalendarDate& date, GeneratedLevel& out, std::string& error);
};
