#pragma once
// The endless run's stored state: the level's number, the seed of its board, the rating it aims
// at and the wins and losses in a row ("Endless Number", "Endless Seed", "Endless Rating",
// "Endless Wins", "Endless Losses"), so that a restart of the app resumes the same board. Each
// key is read within its range; a bad or missing one takes the run's starting value.
#include "puzzle/EndlessRun.h"

class EndlessProgress {
public:
    static constexpr const char* kNumberKey = "Endless Number";
    static constexpr const char* kSeedKey = "Endless Seed";
    static constexpr const char* kRatingKey = "Endless Rating";
    static constexpr const char* kWinsKey = "Endless Wins";
    static constexpr const char* kLossesKey = "Endless Losses";

    static EndlessState Load();
    static void Store(const EndlessState& state);
    // The results move the run on (EndlessRun's rule) and are stored at once.
    static EndlessState RecordWin();
    static EndlessState RecordLoss();
};
