/*
 * Turns stored text into checked values and writes text back. Whole and Real both fetch through
 * Text, give nothing for an absent key, and call Report before giving nothing for a bad one. Set
 * and Delete leave saving to a later Save, so several changes can share one.
 */
#include "level/StoredKey.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

using mt::Preferences;

std::optional<std::string> StoredKey::Text(const char* key) {
    if (!Preferences::HasKey(key)) return std::nullopt;
    return Preferences::GetString(key);
}

void StoredKey::Report(const char* key, std::string_view text) {
    // Holds only the last key and text reported, so two bad keys read in turn are logged each
    // time.
    static std::string reported;
    std::string what = std::string(key) + "=" + std::string(text.substr(0, 200));
    if (what == reported) return;
    reported = std::move(what);
    mt::Log::Error(std::string("Stored \"") + key + "\" cannot be read (\"" + std::string(text.substr(0, 80)) +
                   "\"); it counts as unset until it is next written");
}

bool StoredKey::ParseWhole(std::string_view text, int64_t low, int64_t high, int64_t& out) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "12x" leaves ptr at the x and is
    // refused. On failure out keeps its old value.
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return false;
    out = value;
    return true;
}

std::optional<int64_t> StoredKey::Whole(const char* key, int64_t low, int64_t high) {
    const std::optional<std::string> text = Text(key);
    if (!text) return std::nullopt;
    int64_t value = 0;
    if (ParseWhole(*text, low, high, value)) return value;
    Report(key, *text);
    return std::nullopt;
}

std::optional<double> StoredKey::Real(const char* key, double low, double high) {
    const std::optional<std::string> text = Text(key);
    if (!text) return std::nullopt;
    // Written by us as plain decimals: an optional minus, digits and one point, nothing else
    // (the browser's library has no floating-point from_chars).
    const std::string& t = *text;
    // Checked before strtod, which would also take "1e5", "inf", hex or leading spaces.
    bool shape = !t.empty() && t.size() <= 32;
    int points = 0, digits = 0;
    for (size_t i = 0; shape && i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') shape = ++points == 1;
        else shape = c == '-' && i == 0;
    }
    // "-" and "." pass the shape test but hold no digit; ".5" and "5." are accepted.
    if (shape && digits > 0) {
        const double value = std::strtod(t.c_str(), nullptr);
        if (std::isfinite(value) && value >= low && value <= high) return value;
    }
    Report(key, *text);
    return std::nullopt;
}

void StoredKey::Set(const char* key, std::string_view text) { Preferences::SetString(key, text); }

void StoredKey::Delete(const char* key) { Preferences::DeleteKey(key); }

void StoredKey::Save() {
    // Set before the save so the version goes out with the keys.
    Preferences::SetString(kVersionKey, std::to_string(kVersion));
    Preferences::Save();
}
