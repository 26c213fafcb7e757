/*
 * Moves an endless run from board to board. All of the run lives in the EndlessState passed in, so
 * the same state gives the same target and seed again. The caller makes a board with Make, then
 * reports the result through AfterWin or AfterLoss, which change what the next Make builds.
 */
#include "puzzle/EndlessRun.h"

#include <algorithm>

namespace {

// A new seed for each new board; the sequence depends only on the previous seed.
uint64_t NextSeed(uint64_t seed) {
    // The SplitMix64 step and mix, cut down to 1 to 1000000000000.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) % 1000000000000ull + 1;
}

}  // namespace

EndlessState EndlessRun::Start() {
    EndlessState s;
    s.seed = NextSeed(0xE2D1E55);
    s.rating = kStart;
    return s;
}

void EndlessRun::AfterWin(EndlessState& s) {
    s.number = std::min(s.number + 1, kMaxNumber);
    s.losses = 0;
    s.rating += kStep;
    // Three wins from 1.0 give 1.1, 1.2 and then 1.6, and the count of wins starts again.
    if (++s.wins >= 3) {
        s.rating += kStreakUp;
        s.wins = 0;
    }
    s.rating = std::clamp(s.rating, kLowest, kHighest);
    s.seed = NextSeed(s.seed);
}

void EndlessRun::AfterLoss(EndlessState& s) {
    s.wins = 0;
    if (++s.losses < 2) return;  // the same board again
    s.losses = 0;
    s.rating = std::clamp(s.rating - kSlump, kLowest, kHighest);
    s.seed = NextSeed(s.seed);
}

LevelTarget EndlessRun::TargetFor(const EndlessState& s) {
    LevelTarget t;
    const int side = s.rating < 1.5 ? 5 : s.rating < 2.8 ? 6 : 7;
    t.rows = t.cols = side;
    // ids times maxGroup must cover the board: 36 for 25 cells, 56 for 36, 80 for 49.
    t.ids = side == 5 ? 6 : side == 6 ? 8 : 10;
    t.maxGroup = side + 1;
    // Every fourth board a tight one, with corners; every fifth on dice.
    t.diagonal = s.number % 4 == 0;
    t.dice = s.number % 5 == 0;
    return t;
}

bool EndlessRun::Make(const EndlessState& s, GeneratedLevel& out, std::string& error) {
    const LevelTarget target = TargetFor(s);
    for (uint64_t step = 0; step < 4; ++step) {
        // GenerateNear uses kTries seeds in a row, so each step skips past those already tried.
        if (!LevelGenerator::GenerateNear(s.seed + step * kTries, target, kTries, s.rating, out, error)) return false;
        if (out.rating.winnable) return true;
    }
    error = "endless level " + std::to_string(s.number) + ": no winnable board was found";
    return false;
}
