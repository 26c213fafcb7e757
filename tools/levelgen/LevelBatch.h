#pragma once
// Many generated levels at once: one target per seed from a fixed set of shapes, each level's
// own line replayed under the rules, and the spread of the ratings. Used by the batch command,
// the benchmark and the tests.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/LevelTarget.h"

class LevelBatch {
public:
    static const std::vector<LevelTarget>& Targets();
    static const LevelTarget& TargetFor(uint64_t seed) { return Targets()[seed % Targets().size()]; }

    // Generates the level of this seed; false with a message when it cannot be made, or when its
    // own line or the solver says it cannot be won (a fault of the generator).
    bool Add(uint64_t seed, std::string& error);
    bool AllWinnable() const { return _failed == 0; }
    int Count() const { return static_cast<int>(_ratings.size()); }
    const std::vector<double>& Ratings() const { return _ratings; }
    std::string Summary(double seconds) const;

private:
    std::vector<double> _ratings;
    std::vector<int> _traps;
    int _failed = 0;
};
