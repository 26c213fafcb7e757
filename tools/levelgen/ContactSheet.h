#pragma once
// A picture of a level set: every level's start as the game draws it, small tiles in rows with
// the level number on each.
#include <string>
#include <vector>

class ContactSheet {
public:
    static constexpr int kTileWidth = 180;
    static constexpr int kTileHeight = 320;
    static constexpr int kColumns = 10;

    // Runs `game --screenshot` for each level (it needs a display) and writes the sheet as PNG.
    static bool Make(const std::string& game, const std::vector<std::string>& levels, const std::string& out,
                     std::string& error);
};
