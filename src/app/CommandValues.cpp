/*
 * Reads numbers from command-line text, taking a value only when the whole text was used up and
 * the result is in range. ParseSize may have written a side when it returns false; the other
 * readers write their output only on success.
 */
#include "app/CommandValues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

bool ParseSeconds(std::string_view text, double& out) {
    // strtod needs a terminating NUL, which a string_view doesn't promise.
    const std::string s(text);
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // "5s" stops at the s and is refused. "nan" would slip past both range comparisons, so
    // isfinite has to catch it.
    if (end != s.c_str() + s.size() || !std::isfinite(v) || v < 0 || v > 3600) return false;
    out = v;
    return true;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    // The split is at the first x: "10x20x30" leaves "20x30" as the height, which whole refuses
    // for its unread end.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto whole = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && out > 0 && out <= 8192;
    };
    return whole(text.substr(0, x), width) && whole(text.substr(x + 1), height);
}

namespace {

bool WholeWithin(std::string_view text, int lowest, int highest, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lowest || v > highest) return false;
    out = v;
    return true;
}

}  // namespace

bool ParseCount(std::string_view text, int& out) { return WholeWithin(text, 1, 1000000, out); }

bool ParseHints(std::string_view text, int& out) { return WholeWithin(text, 0, 999, out); }
