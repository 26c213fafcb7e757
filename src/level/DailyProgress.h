#pragma once
// The daily puzzle's stored results: the days won on the day itself ("Daily Won", for the
// streak), the best stars of every day won, on the day or late ("Daily Stars"), and the best
// streak ("Daily Best Streak"). The streak is the run of days won on the day up to today; it
// stays alive through today until today's puzzle is won or the day ends. Days of the current
// month can be played late: they count for stars, not for the streak.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/CalendarDate.h"

class DailyProgress {
public:
    static constexpr const char* kWonKey = "Daily Won";
    static constexpr const char* kStarsKey = "Daily Stars";
    static constexpr const char* kBestKey = "Daily Best Streak";
    // Days kept in each list; older ones drop off first (about eleven years of play).
    static constexpr size_t kMaxDays = 4000;

    // Today (UTC), or the day a test or the sim set.
    static CalendarDate Today();
    static void SetToday(std::optional<CalendarDate> day);

    // Today, or an earlier day of this month.
    static bool Playable(const CalendarDate& day);
    // A win of that day's puzzle with so many stars; on the day itself it extends the streak.
    static void RecordWin(const CalendarDate& day, int stars);

    static int Streak();
    static int BestStreak();
    static int Stars(const CalendarDate& day);  // 0: not won
    // Every day won, on the day or late, oldest first.
    static std::vector<std::string> Won();

    // The stored lists; false when the text is not such a list.
    static bool ParseDays(const std::string& text, std::vector<std::string>& out);
    static bool ParseStars(const std::string& text, std::map<std::string, int>& out);

private:
    static std::vector<std::string> OnTime();
    static std::map<std::string, int> AllStars();
};
