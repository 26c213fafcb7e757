#pragma once
// Reads level files (format in docs/levels.md). A bad file is refused with one message that names
// the file and the field; nothing is thrown, so the web build can read the same files.
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"

class LevelFile {
public:
    // Caps on what a file may ask for, far above any board that fits a phone screen.
    static constexpr int kMaxRows = 40;
    static constexpr int kMaxColumns = 40;
    static constexpr size_t kMaxBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 16;
    // The first hand's words, in bytes: one short line.
    static constexpr size_t kMaxWords = 80;
    // The teaching cards a level may open with, one for each rule a chapter brings.
    static bool IsCardName(std::string_view name);
    static std::string CardNames();
    // The cards by place in that list (level codes carry the place): -1 for no such name.
    static int CardIndex(std::string_view name);
    static int CardCount();
    static std::string CardName(int index);

    static bool Load(const std::string& path, LevelData& out, std::string& error);
    // fileName only labels the messages.
    static bool Parse(std::string_view text, std::string_view fileName, LevelData& out, std::string& error);
    // The same reading, kept to the board the puzzle library works on (the level tools).
    static bool LoadBoard(const std::string& path, LevelBoard& out, std::string& error);
    static bool ParseBoard(std::string_view text, std::string_view fileName, LevelBoard& out, std::string& error);
    // The level as a file that Parse reads back to the same level: fields at their defaults
    // and the stock colours are left out, models go by id where the id's cells share one.
    static std::string Write(const LevelData& level);
    // Whether the colours are the game's stock list, which a file (or a code) need not name.
    static bool IsStockColors(const std::vector<mt::Color>& colors);
};
