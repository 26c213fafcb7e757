#pragma once
// Levels without end after the last chapter: generated boards one after another, with a rating
// that rises slowly and settles where the player's results put it.
//
// The rule: the run starts at rating kStart; every win adds kStep; a third win in a row adds
// kStreakUp more; a second loss in a row takes kSlump off (and that board is replaced by an
// easier one). The rating stays within kLowest and kHighest. The board grows with the rating:
// 5 × 5 below 1.5, 6 × 6 below 2.8, 7 × 7 above.
#include <cstdint>
#include <string>

#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelTarget.h"

struct EndlessState {
    int number = 1;      // the endless level's number, from 1
    uint64_t seed = 1;   // the seed of the current board
    double rating = 0;   // what the current board aims at
    int wins = 0;        // in a row
    int losses = 0;      // in a row
};

class EndlessRun {
public:
    static constexpr double kStart = 1.0;
    static constexpr double kStep = 0.1;
    static constexpr double kStreakUp = 0.3;
    static constexpr double kSlump = 0.4;
    static constexpr double kLowest = 0.3;
    static constexpr double kHighest = 4.5;
    static constexpr int kTries = 6;
    static constexpr int kMaxNumber = 1000000000;

    static EndlessState Start();
    static void AfterWin(EndlessState& s);
    static void AfterLoss(EndlessState& s);
    static LevelTarget TargetFor(const EndlessState& s);
    // The current board, proven winnable; false with a message when none could be made.
    static bool Make(const EndlessState& s, GeneratedLevel& out, std::string& error);
};
