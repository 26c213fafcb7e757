#pragma once
// Levels the generator makes in the game: the daily puzzle and the endless run. Each is written
// as a level file would be (the puzzle library's writer: stock colours, the chapter's models)
// and read back with the game's one level reader, so a generated level is checked like any file.
#include <string>

#include "content/LevelData.h"
#include "puzzle/CalendarDate.h"
#include "puzzle/EndlessRun.h"

class GeneratedLevels {
public:
    // The text of the level file and the data read from it; false with a message.
    static bool Daily(const CalendarDate& day, LevelData& out, std::string& error);
    static bool Endless(const EndlessState& state, LevelData& out, std::string& error);
    static bool DailyText(const CalendarDate& day, std::string& text, std::string& error);
    static bool EndlessText(const EndlessState& state, std::string& text, std::string& error);
};
