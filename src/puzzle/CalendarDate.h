#pragma once
// A day of the calendar (proleptic Gregorian, UTC), as the daily puzzle counts them.
#include <cstdint>
#include <string>
#include <string_view>

struct CalendarDate {
    static constexpr int kFirstYear = 2000;
    static constexpr int kLastYear = 2999;

    int year = kFirstYear;
    int month = 1;
    int day = 1;

    // Exactly "YYYY-MM-DD" of a real day from 2000-01-01 to 2999-12-31; false with a message.
    static bool Parse(std::string_view text, CalendarDate& out, std::string& error);
    static CalendarDate FromDays(int64_t daysSince1970);
    // Today in UTC, from the system clock (every time zone sees the same date).
    static CalendarDate TodayUtc();

    int64_t Days() const;  // days since 1970-01-01
    int Weekday() const;   // 0 Monday ... 6 Sunday
    std::string Text() const;
    std::string Short() const;  // "Jan 24", as the level label shows a daily puzzle
    CalendarDate Plus(int64_t days) const { return FromDays(Days() + days); }
    bool operator==(const CalendarDate&) const = default;
};
