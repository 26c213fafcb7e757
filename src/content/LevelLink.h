#pragma once
// A level link, `…#level=CODE`: its code opens in the custom-level slot; a code that cannot be
// read is named to the player (one notice) and nothing else changes.
#include <string_view>

class LevelLink {
public:
    // Opens the code's level; false after the notice when it cannot be read.
    static bool Open(std::string_view code);
};
