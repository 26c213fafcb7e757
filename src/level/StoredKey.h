#pragma once
// Reading and writing one key of the player's progress kept beside the Parts' own keys: plain
// text under a name of its own, saved with "Progress Version". A bad value costs only its key:
// it reads as unset (one error line per bad text, not one per read) and the next write repairs it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class StoredKey {
public:
    static constexpr const char* kVersionKey = "Progress Version";
    static constexpr int kVersion = 1;

    // The stored text, or nothing when the key is absent.
    static std::optional<std::string> Text(const char* key);
    // A whole number from low to high; nothing when absent or bad (a bad one is reported).
    static std::optional<int64_t> Whole(const char* key, int64_t low, int64_t high);
    static std::optional<double> Real(const char* key, double low, double high);
    static void Report(const char* key, std::string_view text);

    static bool ParseWhole(std::string_view text, int64_t low, int64_t high, int64_t& out);

    static void Set(const char* key, std::string_view text);
    static void Delete(const char* key);
    // Writes the version beside the keys and saves at once, so progress survives an abrupt end.
    static void Save();
};
