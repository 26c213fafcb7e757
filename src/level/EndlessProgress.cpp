/*
 * Carries the endless run between the preferences and an EndlessState. A result is loaded, moved
 * on by EndlessRun and stored again, so it applies to the stored run and not to a state the caller
 * holds.
 */
#include "level/EndlessProgress.h"

#include <cstdio>

#include "level/StoredKey.h"

namespace {
constexpr int64_t kMaxSeed = 1000000000000;  // EndlessRun's seeds stay below this
}

EndlessState EndlessProgress::Load() {
    EndlessState s = EndlessRun::Start();
    s.number = static_cast<int>(StoredKey::Whole(kNumberKey, 1, EndlessRun::kMaxNumber).value_or(s.number));
    s.seed = static_cast<uint64_t>(StoredKey::Whole(kSeedKey, 1, kMaxSeed).value_or(static_cast<int64_t>(s.seed)));
    s.rating = StoredKey::Real(kRatingKey, EndlessRun::kLowest, EndlessRun::kHighest).value_or(s.rating);
    // The counts fall back to 0 one by one: a stored 3 wins is out of range and reads as 0, while
    // the other keys keep their values.
    s.wins = static_cast<int>(StoredKey::Whole(kWinsKey, 0, 2).value_or(0));
    s.losses = static_cast<int>(StoredKey::Whole(kLossesKey, 0, 1).value_or(0));
    return s;
}

void EndlessProgress::Store(const EndlessState& s) {
    char rating[32];
    // Four decimals are kept, so a later Load may differ slightly from the state RecordWin or
    // RecordLoss returned.
    std::snprintf(rating, sizeof rating, "%.4f", s.rating);
    StoredKey::Set(kNumberKey, std::to_string(s.number));
    StoredKey::Set(kSeedKey, std::to_string(s.seed));
    StoredKey::Set(kRatingKey, rating);
    StoredKey::Set(kWinsKey, std::to_string(s.wins));
    StoredKey::Set(kLossesKey, std::to_string(s.losses));
    StoredKey::Save();
}

EndlessState EndlessProgress::RecordWin() {
    EndlessState s = Load();
    EndlessRun::AfterWin(s);
    Store(s);
    return s;
}

EndlessState EndlessProgress::RecordLoss() {
    EndlessState s = Load();
    EndlessRun::AfterLoss(s);
    Store(s);
    return s;
}
