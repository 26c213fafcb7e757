#pragma once
// Writes level files in the documented format and sim scripts that play a line of merges.
#include <string>
#include <vector>

#include "puzzle/LevelBoard.h"

struct LevelFileOptions {
    std::string name;
    std::string comment;
    bool dice = false;
    bool largeNumbers = false;
    std::vector<std::string> models;  // by id, from id 1; repeats when there are more ids
    std::vector<std::vector<int>> hands;  // tutorial hands, cell indices in drawing order
    std::vector<int> wrongHand;
    std::string words;  // said with the first hand
    std::string card;   // the teaching card the level opens with
};

class LevelWriter {
public:
    // Twelve id colours, every two of them far apart (at least 28 in CIEDE2000), so that any
    // rotation or reversal the game applies keeps every pair of ids told apart.
    static const std::vector<std::string>& StockColors();
    // Seconds from the lift to the end of a merge of any length, in every level written.
    static constexpr float kMaxMergeDuration = 1.2f;
    // The camera of boards this many cells across or down, or more.
    static constexpr int kBigBoard = 6;
    static constexpr int kBigBoardFieldOfView = 25;
    static constexpr int kBigBoardTilt = 74;

    static std::string LevelJson(const LevelBoard& board, const LevelFileOptions& options);
    // A sim script: wait for the level, then drag, lift and wait out each merge; ends with a dump.
    static std::string SimScript(const LevelBoard& board, const std::vector<std::vector<int>>& drawings,
                                 float secondsPerStep = 0.5f);
};
