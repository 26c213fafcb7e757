#pragma once
// Plays the generated levels in the custom-level slot and keeps their results: the daily puzzle
// (stars for any playable day, the streak for today's) and the endless run (each win opens the
// next board; a second loss in a row puts an easier board in the slot for the restart).
#include <optional>
#include <string>

#include "puzzle/CalendarDate.h"

class GeneratedPlay {
public:
    // Any real day opens (the sim and the page name one); its result counts when the day is
    // playable (today, or earlier this month). False with a message when no board was made.
    static bool OpenDaily(const CalendarDate& day, std::string& error);
    // The stored endless board.
    static bool OpenEndless(std::string& error);
    // The map's cards: "daily" (today's puzzle until it is won, then the latest day of this
    // month not won yet; the streak and the best streak) and "endless" (once the last level of
    // the build has been won).
    static void AddMapEntries();
    // The day the daily card opens, and whether the endless card shows.
    static CalendarDate DayToPlay();
    static bool EndlessOpen();
    // The day of the daily board in the slot, if that is what it holds.
    static std::optional<CalendarDate> OpenDay();
};
