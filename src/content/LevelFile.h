#pragma once
// Reads level files (format in docs/levels.md). A bad file is refused with one message that names
// the file and the field; nothing is thrown, so the web build can read the same files.
#include <string>
#include <string_view>

#include "content/LevelData.h"

class LevelFile {
public:
    // Neighbour threshold of the board; spacings must make side neighbours and only them.
    static constexpr float kNeighbourThreshold = 2.504163f;

    static bool Load(const std::string& path, LevelData& out, std::string& error);
    // fileName only labels the messages.
    static bool Parse(std::string_view text, std::string_view fileName, LevelData& out, std::string& error);
};
