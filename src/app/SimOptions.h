#pragma once
// The sim's command-line options (docs/sim.md).
#include <cstdint>
#include <span>
#include <string>

inline constexpr int kSimScreenWidth = 1080;
inline constexpr int kSimScreenHeight = 1920;

struct SimOptions {
    std::string assetsDir;  // the game's data: scene list, levels, sounds; empty: the game's own
    std::string dataDir;  // the player's data (stored progress and settings); empty: kept in memory
    std::string level;
    std::string daily;  // YYYY-MM-DD: that day's puzzle instead of the stored level
    std::string today;  // YYYY-MM-DD: the day the daily puzzle takes for today (UTC otherwise)
    std::string levelCode;  // a level as a code (docs/levels.md), instead of a file
    std::string script;
    std::string events;
    uint64_t seed = 1;
    int hints = 3;  // hints each attempt at a level starts with
    // A picture of one moment of the run, drawn with GL (native, needs a display).
    std::string screenshot;
    double after = 0;
    int width = kSimScreenWidth;
    int height = kSimScreenHeight;
    bool help = false;  // -h or --help: print SimUsage() and stop
};

inline constexpr const char* kSimDescription =
    "Plays the game headless at 60 frames a second from a script of pointer and clock commands, and writes what\n"
    "happened as an event log; both are JSON Lines (docs/sim.md).";

// Reads the arguments after "sim"; false with a message for a bad or unknown option.
bool ParseSimOptions(std::span<char*> args, SimOptions& out, std::string& error);
// The usage and every option, as --help prints it.
std::string SimUsage();
