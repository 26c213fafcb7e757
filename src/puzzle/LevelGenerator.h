#pragma once
// Makes boards that can be won. It lays one random path through every cell that takes part (a
// depth-first search that prefers the cells with the fewest ways on, then shuffled by "backbite"
// moves, which keep it a path through every cell), cuts it into consecutive runs, one per id,
// and numbers the runs in order. Merging each run in order, from the last cell of the previous
// run, wins: that cell carries the run's id and the run's last cell touches the next run. Other
// lines, and the traps among them, come from how the path folds; the solver rates them.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/LevelBoard.h"
#include "puzzle/LevelRating.h"
#include "puzzle/LevelTarget.h"

struct GeneratedLevel {
    LevelBoard board;
    std::vector<std::vector<int>> line;  // the winning line it was built from
    LevelRating rating;
};

class LevelGenerator {
public:
    static constexpr int kMaxSide = 7;

    // False, with a message, for a target that no board can meet.
    static bool Generate(uint64_t seed, const LevelTarget& target, GeneratedLevel& out, std::string& error);
    // Generates `tries` boards from seed, seed + 1, ... and keeps the one whose rating lies
    // nearest `rating` (the highest when rating is negative).
    static bool GenerateNear(uint64_t seed, const LevelTarget& target, int tries, double rating, GeneratedLevel& out,
                             std::string& error);
};
