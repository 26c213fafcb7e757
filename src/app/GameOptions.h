#pragma once
// Options of the game command:
//   merge-trail [--data-dir DIR] [--hints N] [--frames N] [--screenshot FILE.png [--after SECONDS] [--level FILE]
//               [--script FILE] [--size WxH]]
//   merge-trail --level-code CODE [--data-dir DIR] [--screenshot FILE.png ...]
//   merge-trail --gallery [--screenshot FILE.png [--size WxH]]
#include <span>
#include <string>
#include <string_view>

struct GameOptions {
    std::string dataDir;         // the player's data; empty: the default folder
    std::string screenshotPath;  // write the frame at afterSeconds and exit
    double afterSeconds = 0;
    // A picture of scripted play: drawn offscreen by the sim's runner.
    std::string levelPath;
    // A level as a code: played in the window (or the picture) instead of the shipped levels.
    std::string levelCode;
    std::string scriptPath;
    std::string size;
    bool scripted() const { return !levelPath.empty() || !scriptPath.empty(); }
    bool help = false;
    // The model gallery; with a screenshot, a contact sheet of every prefab.
    bool gallery = false;
    // Hints each attempt at a level starts with; -1: the usual three.
    int hints = -1;
    // In the window: stop after this many frames have been shown (0: when the window closes),
    // saying on stdout when the first one is (the start-up benchmark waits for that line).
    int frames = 0;

    // False with a message in error when the arguments are not understood.
    static bool Parse(std::span<const std::string_view> args, GameOptions& out, std::string& error);
    // The usage and every option, as --help prints it.
    static std::string Usage();
};
