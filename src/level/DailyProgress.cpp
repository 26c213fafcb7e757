/*
 * Reads and writes the daily results as comma-separated text and keeps no copy here, so each query
 * parses the stored list again and sees the last write. RecordWin carries a win into the stars
 * list and, for today's puzzle, on into the on-time list and then the best streak. A list that
 * fails its parser is reported and read as empty. Days are compared as text, so the code relies on
 * that text sorting in date order.
 */
#include "level/DailyProgress.h"

#include <algorithm>
#include <set>

#include "level/StoredKey.h"

namespace {

std::optional<CalendarDate>& TodayOverride() {
    static std::optional<CalendarDate> day;
    return day;
}

bool IsDate(const std::string& text) {
    CalendarDate d;
    std::string error;
    return CalendarDate::Parse(text, d, error);
}

// Comma-separated entries, each checked by `one`.
template <class Entry>
bool ForEach(const std::string& text, Entry one) {
    // Empty text is a valid list of no entries. Otherwise `at` may equal the size after a trailing
    // comma, which hands `one` an empty entry to judge instead of dropping it unseen.
    size_t at = 0;
    while (at <= text.size() && !text.empty()) {
        const size_t comma = text.find(',', at);
        if (!one(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at))) return false;
        if (comma == std::string::npos) return true;
        at = comma + 1;
    }
    return text.empty();
}

}  // namespace

CalendarDate DailyProgress::Today() { return TodayOverride() ? *TodayOverride() : CalendarDate::TodayUtc(); }

// An empty optional goes back to the UTC clock.
void DailyProgress::SetToday(std::optional<CalendarDate> day) { TodayOverride() = day; }

bool DailyProgress::Playable(const CalendarDate& day) {
    const CalendarDate today = Today();
    return day == today || (day.year == today.year && day.month == today.month && day.day < today.day);
}

// One bad entry, a day out of order or more than kMaxDays entries refuses the whole list and
// leaves `out` empty.
bool DailyProgress::ParseDays(const std::string& text, std::vector<std::string>& out) {
    out.clear();
    const bool ok = ForEach(text, [&](const std::string& day) {
        if (!IsDate(day) || (!out.empty() && day <= out.back())) return false;  // oldest first, once each
        out.push_back(day);
        return out.size() <= kMaxDays;
    });
    if (!ok) out.clear();
    return ok;
}

bool DailyProgress::ParseStars(const std::string& text, std::map<std::string, int>& out) {
    out.clear();
    const bool ok = ForEach(text, [&](const std::string& entry) {
        const size_t colon = entry.find(':');
        int64_t stars = 0;
        if (colon == std::string::npos || !IsDate(entry.substr(0, colon)) ||
            !StoredKey::ParseWhole(std::string_view(entry).substr(colon + 1), 1, 3, stars))
            return false;
        // emplace reports false for a day already in the map, so a repeated day refuses the list.
        // Order is not checked, since the map sorts the days itself.
        return out.emplace(entry.substr(0, colon), static_cast<int>(stars)).second && out.size() <= kMaxDays;
    });
    if (!ok) out.clear();
    return ok;
}

std::vector<std::string> DailyProgress::OnTime() {
    std::vector<std::string> days;
    const std::optional<std::string> text = StoredKey::Text(kWonKey);
    if (text && !ParseDays(*text, days)) StoredKey::Report(kWonKey, *text);
    return days;
}

std::map<std::string, int> DailyProgress::AllStars() {
    std::map<std::string, int> stars;
    const std::optional<std::string> text = StoredKey::Text(kStarsKey);
    if (text && !ParseStars(*text, stars)) StoredKey::Report(kStarsKey, *text);
    return stars;
}

void DailyProgress::RecordWin(const CalendarDate& day, int stars) {
    if (!Playable(day) || stars < 1 || stars > 3) return;
    const std::string name = day.Text();
    std::map<std::string, int> all = AllStars();
    // A day not won before starts at 0 here, so the first win's stars are kept; a later, poorer
    // win leaves the best as it was.
    int& best = all[name];
    best = std::max(best, stars);
    while (all.size() > kMaxDays) all.erase(all.begin());
    std::string text;
    for (const auto& [d, k] : all) text += (text.empty() ? "" : ",") + d + ":" + std::to_string(k);
    StoredKey::Set(kStarsKey, text);
    if (day == Today()) {
        std::vector<std::string> days = OnTime();
        // The list must stay strictly rising or ParseDays would refuse it at the next read. A
        // second win on the same day therefore adds nothing.
        if (days.empty() || days.back() < name) days.push_back(name);
        while (days.size() > kMaxDays) days.erase(days.begin());
        std::string list;
        for (const std::string& d : days) list += (list.empty() ? "" : ",") + d;
        StoredKey::Set(kWonKey, list);
        // Streak() reads the stored on-time list, so that list has to be set first. With the two
        // days before today won and a stored best of 2, it now counts 3 and 3 is stored.
        StoredKey::Set(kBestKey, std::to_string(std::max(BestStreak(), Streak())));
    }
    StoredKey::Save();
}

int DailyProgress::Streak() {
    const std::vector<std::string> days = OnTime();
    const std::set<std::string> won(days.begin(), days.end());
    CalendarDate day = Today();
    // With the 1st to the 3rd won, the count on the 4th starts at the 3rd and gives 3. On the 5th,
    // with the 4th missed, it starts at the 4th and gives 0.
    if (!won.count(day.Text())) day = day.Plus(-1);  // today's may still be won
    int streak = 0;
    while (won.count(day.Text())) {
        ++streak;
        day = day.Plus(-1);
    }
    return streak;
}

int DailyProgress::BestStreak() {
    return static_cast<int>(StoredKey::Whole(kBestKey, 0, static_cast<int64_t>(kMaxDays)).value_or(0));
}

int DailyProgress::Stars(const CalendarDate& day) {
    const std::map<std::string, int> all = AllStars();
    const auto it = all.find(day.Text());
    return it == all.end() ? 0 : it->second;
}

std::vector<std::string> DailyProgress::Won() {
    std::vector<std::string> out;
    for (const auto& [day, stars] : AllStars()) out.push_back(day);
    return out;
}
