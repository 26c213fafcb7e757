#pragma once
// The player's progress beside the two level counters: the furthest level reached, the best
// stars of each level, and the vibration switch. Each lives under a key of its own, as plain
// text, next to "Progress Version"; the counters and the sound and music switches keep their
// keys and formats. A stored file from before these keys opens with its progress: the furthest
// level is then the stored level, and no level has stars yet. A bad value costs only its key:
// it reads as the default (one error line) and the next write of that key repairs it.
#include <map>
#include <string>
#include <string_view>

#include "level/StoredKey.h"

class PlayerProgress {
public:
    static constexpr const char* kVersionKey = StoredKey::kVersionKey;
    static constexpr const char* kFurthestKey = "Furthest Level";
    static constexpr const char* kStarsKey = "Level Stars";
    static constexpr const char* kVibrationKey = "Vibration On";
    // Build indices above this are not levels (the build file caps its scene list alike).
    static constexpr int kMaxLevel = 1000;

    // The build index the boot opens: the stored "Level Number Non Modulas", default 1.
    static int StoredLevel();
    // The highest build index reached, never below the stored level.
    static int Furthest();
    // A level was reached (opened, or the one after a win unlocked): raises the furthest.
    static void Reach(int buildIndex);

    // Best stars of a level (0: not won yet), and all of them by build index.
    static int Stars(int buildIndex);
    static std::map<int, int> AllStars();
    // Keeps the better of the stored best and these; true when these are a new best.
    static bool RecordStars(int buildIndex, int stars);
    // What a win earns after that many helps and failures: 3 with none, 2 with one, else 1.
    static int StarsFor(int helps);

    static bool VibrationOn();
    static void SetVibrationOn(bool on);

    // Back to a first start: the level counters, the furthest level, the stars and the other
    // progress keys (daily, endless, teaching cards) go; the sound, music and vibration switches
    // and the editor's board stay.
    static void Reset();

    // The stars text as stored: "N:k,N:k,..." in build order.
    static std::string FormatStars(const std::map<int, int>& stars);
    // False when the text is not such a list (a level out of range, stars not 1 to 3, a level
    // twice, anything else in it).
    static bool ParseStars(std::string_view text, std::map<int, int>& out);

private:
    static int StoredFurthest();  // 0 when absent or bad
};
