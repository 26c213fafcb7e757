#pragma once
// A level as a short text that fits in a link (`#level=CODE`): the board, side or diagonal
// neighbours, ball or dice, small or large numbers, whether a dead end fails at once, the models
// (by their number in a fixed list, or by name) and the colours when they are not the stock list.
// Letters, digits, '-' and '_' only; versioned and checksummed. Format in docs/levels.md.
//
// A code comes from outside: Decode refuses a damaged, cut, oversized or hostile one with one
// message naming the part and the reason, and checks the level it holds as a level file is
// checked (the same caps and rules), so a code never gives a level that a file could not.
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"

class LevelCode {
public:
    static constexpr char kVersion = '1';
    // Far above any board a phone shows (a 7 x 7 level with models takes about 60), and short
    // enough for any browser's address bar.
    static constexpr size_t kMaxChars = 8192;
    // Labels every message of Decode.
    static constexpr std::string_view kLabel = "level code";

    // False (with a message) for a level whose code would pass kMaxChars. notCarried lists the
    // parts of the level a code leaves out (tutorial hands, merge timings, camera, an exact
    // spacing, the reference cells), for the caller to tell.
    static bool Encode(const LevelData& level, std::string& code, std::string& error,
                       std::vector<std::string>* notCarried = nullptr);
    // Surrounding spaces and line breaks are ignored (a pasted code).
    static bool Decode(std::string_view code, LevelData& out, std::string& error);
    // The model names a code gives a number to, in the order of their numbers (version 1).
    static const std::vector<std::string_view>& ModelTable();
};
