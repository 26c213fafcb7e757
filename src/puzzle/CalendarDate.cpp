/*
 * Turns dates into a count of days and back, and reads and writes them as text. Weekdays and
 * today's date go through that count, so Days and FromDays must stay exact inverses. Both work in
 * years that begin in March, which puts the leap day at the very end, and in 400-year eras of
 * 146097 days. Parse is the one place that checks ranges; the other methods take the fields as
 * they are.
 */
#include "puzzle/CalendarDate.h"

#include <chrono>
#include <cstdio>

namespace {

// Empty text passes as 0 and nothing guards against overflow, so the caller fixes the length
// first; Parse passes four digits at most.
bool Digits(std::string_view text, int& out) {
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

bool CalendarDate::Parse(std::string_view text, CalendarDate& out, std::string& error) {
    CalendarDate d;
    // The length is tested first because the fixed positions after it are read unchecked.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text.substr(0, 4), d.year) ||
        !Digits(text.substr(5, 2), d.month) || !Digits(text.substr(8, 2), d.day)) {
        error = "a date is YYYY-MM-DD, e.g. 2027-01-02";
        return false;
    }
    if (d.year < kFirstYear || d.year > kLastYear) {
        error = "a date must lie between " + std::to_string(kFirstYear) + "-01-01 and " + std::to_string(kLastYear) +
                "-12-31";
        return false;
    }
    // The month is tested before DaysInMonth, which uses it as an array index.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) {
        error = "there is no such day";
        return false;
    }
    // `out` is written only here, so a failed parse leaves the caller's date as it was.
    out = d;
    return true;
}

// Days from civil and back: H. Hinnant's algorithms, exact for every Gregorian date.
int64_t CalendarDate::Days() const {
    // January and February count as the end of the year before.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Days since 1 March: 1 March gives 0, 31 December 275 + 30 = 305 and 1 January 306.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<int64_t>(era) * 146097 + doe - 719468;
}

CalendarDate CalendarDate::FromDays(int64_t z) {
    z += 719468;
    // C++ division rounds toward zero; the shift makes it round down for negative counts.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CalendarDate d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

CalendarDate CalendarDate::TodayUtc() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return FromDays(std::chrono::duration_cast<std::chrono::seconds>(now).count() / 86400);
}

int CalendarDate::Weekday() const {
    // 1970-01-01 was a Thursday.
    const int64_t w = (Days() + 3) % 7;
    // The remainder takes the sign of the dividend: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string CalendarDate::Short() const {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return std::string(kMonths[(month - 1) % 12]) + " " + std::to_string(day);
}

std::string CalendarDate::Text() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}
