/*
 * Turns the player's progress into preference text and back, checking each value as it is read.
 * Queries go to the preferences every time, and a bad value is reported and replaced by its
 * default. Writers read the old value first and store only an improvement, except the vibration
 * switch, which is always written. Furthest() joins two sources, the furthest key and the stored
 * level, because the stored level goes back when play wraps.
 */
#include "level/PlayerProgress.h"

#include <algorithm>
#include <charconv>

#include "level/DailyProgress.h"
#include "level/EndlessProgress.h"
#include "level/SeenCards.h"
#include "level/LevelController.h"
#include "level/StoredKey.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

using mt::Preferences;

namespace {

// Keys of other progress a reset clears with the levels' (their owners read them from the store).
const char* const kOtherProgressKeys[] = {
    SeenCards::kKey,             DailyProgress::kWonKey,       DailyProgress::kStarsKey,    DailyProgress::kBestKey,
    EndlessProgress::kNumberKey, EndlessProgress::kSeedKey,    EndlessProgress::kRatingKey, EndlessProgress::kWinsKey,
    EndlessProgress::kLossesKey};

// Leaves `out` untouched on failure, which is how StoredFurthest comes to return 0 for a bad
// value. The limits are ints, so the narrowing loses nothing.
bool ParseWhole(std::string_view text, int low, int high, int& out) {
    int64_t value = 0;
    if (!StoredKey::ParseWhole(text, low, high, value)) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

// Not clamped: it can be 0 between a wrap to level 1 and that level's opening.
int PlayerProgress::StoredLevel() { return Preferences::GetInt(LevelController::_levelNumberPrefStringNonModulas, 1); }

int PlayerProgress::Furthest() { return std::max(StoredFurthest(), StoredLevel()); }

int PlayerProgress::StoredFurthest() {
    int furthest = 0;
    if (Preferences::HasKey(kFurthestKey)) {
        const std::string text = Preferences::GetString(kFurthestKey);
        if (!ParseWhole(text, 1, kMaxLevel, furthest)) StoredKey::Report(kFurthestKey, text);
    }
    return furthest;
}

void PlayerProgress::Reach(int buildIndex) {
    // Written even when the stored level is as far: after a wrap it goes back, the key stays.
    const int furthest = std::max(buildIndex, StoredLevel());
    // The stored level counts too: Reach(3) with level 7 stored and no furthest key writes 7. An
    // index outside 1 to kMaxLevel is not written, as StoredFurthest would refuse it at the next
    // read.
    if (furthest < 1 || furthest > kMaxLevel || furthest <= StoredFurthest()) return;
    Preferences::SetString(kFurthestKey, std::to_string(furthest));
    StoredKey::Save();
}

int PlayerProgress::Stars(int buildIndex) {
    const std::map<int, int> all = AllStars();
    const auto it = all.find(buildIndex);
    return it == all.end() ? 0 : it->second;
}

std::map<int, int> PlayerProgress::AllStars() {
    std::map<int, int> out;
    if (!Preferences::HasKey(kStarsKey)) return out;
    const std::string text = Preferences::GetString(kStarsKey);
    if (!ParseStars(text, out)) {
        StoredKey::Report(kStarsKey, text);
        // ParseStars leaves the entries before the bad one in the map, so they are dropped here: a
        // damaged list counts as no stars at all.
        out.clear();
    }
    return out;
}

bool PlayerProgress::RecordStars(int buildIndex, int stars) {
    if (buildIndex < 1 || buildIndex > kMaxLevel || stars < 1 || stars > 3) return false;
    std::map<int, int> all = AllStars();
    // A level without stars gets 0 here, so its first win is a new best. When the stars are no
    // better, only this local map has changed and nothing is stored.
    int& best = all[buildIndex];
    if (stars <= best) return false;
    best = stars;
    Preferences::SetString(kStarsKey, FormatStars(all));
    StoredKey::Save();
    return true;
}

int PlayerProgress::StarsFor(int helps) { return helps <= 0 ? 3 : helps == 1 ? 2 : 1; }

// Just the exact words "True" and "False" count; other text is reported and reads as on, like a
// missing key.
bool PlayerProgress::VibrationOn() {
    if (!Preferences::HasKey(kVibrationKey)) return true;
    const std::string text = Preferences::GetString(kVibrationKey);
    if (text == "True") return true;
    if (text == "False") return false;
    StoredKey::Report(kVibrationKey, text);
    return true;
}

void PlayerProgress::SetVibrationOn(bool on) {
    Preferences::SetString(kVibrationKey, on ? "True" : "False");
    StoredKey::Save();
}

// Clears the store only. What LevelController holds in memory stays until its ResetForNewRun.
void PlayerProgress::Reset() {
    Preferences::DeleteKey(LevelController::_levelNumberPrefStringNonModulas);
    Preferences::DeleteKey(LevelController::_levelNumberPrefStringModulas);
    Preferences::DeleteKey(kFurthestKey);
    Preferences::DeleteKey(kStarsKey);
    // A new kind of progress has to add its keys to this table, or it outlives a reset.
    for (const char* key : kOtherProgressKeys) Preferences::DeleteKey(key);
    StoredKey::Save();
}

std::string PlayerProgress::FormatStars(const std::map<int, int>& stars) {
    std::string out;
    for (const auto& [level, count] : stars) {
        // ParseStars accepts 1 to 3 stars, so one written 0 would cost the whole list at the next
        // read. Levels 1, 2 and 4 with 3, 0 and 2 stars give "1:3,4:2".
        if (count < 1) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(level) + ':' + std::to_string(count);
    }
    return out;
}

// Empty text is a valid list of no levels, and the entries may come in any order. On false, `out`
// may hold the entries read so far.
bool PlayerProgress::ParseStars(std::string_view text, std::map<int, int>& out) {
    out.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        const size_t colon = entry.find(':');
        int level = 0, stars = 0;
        if (colon == std::string_view::npos || !ParseWhole(entry.substr(0, colon), 1, kMaxLevel, level) ||
            !ParseWhole(entry.substr(colon + 1), 1, 3, stars) || !out.emplace(level, stars).second)
            return false;
        // Without this break, npos + 1 would wrap to 0, remove nothing, and have the last entry
        // read again and refused as a repeat.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        // The loop would otherwise end on the empty rest and accept the list.
        if (text.empty()) return false;  // a trailing comma
    }
    return true;
}
