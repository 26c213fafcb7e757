/*
 * Turns the arguments of the sim into SimOptions and prints their help. One declaration of the
 * options serves both uses, so the help lists what the parser accepts. Parsing goes in steps: the
 * command line fills text fields, a request for help ends the work there, then the texts are
 * converted within their ranges and options that exclude each other are refused. Each refusal
 * returns false with a message.
 */
#include "app/SimOptions.h"

#include <charconv>
#include <string_view>

#include "app/CommandValues.h"
#include "platform/app/CommandLine.h"
#include "platform/core/CappedJson.h"
#include "puzzle/CalendarDate.h"

namespace {

// Values read as text first, then checked.
struct Texts {
    // Empty means not given, and then the default in SimOptions stands: without --seed the seed
    // stays 1.
    std::string seed, hints, after, size;
};

void Declare(mt::CommandLine& line, SimOptions& out, Texts& texts) {
    line.Option("--data-dir", "DIR", "the player's data folder: progress and settings in DIR/preferences.json, the outboxes "
                                     "there too (default: kept in memory)",
                out.dataDir);
    line.Option("--assets", "DIR", "the game's data: build.json, levels/, sounds/, sprites/ (default: $MT_DATA, else the "
                                   "build's data folder)",
                out.assetsDir);
    line.Option("--level", "FILE", "play that level file as level 1, after the boot scene", out.level);
    line.Option("--level-code", "CODE", "play the level of a code, as --level plays a file", out.levelCode);
    line.Option("--daily", "YYYY-MM-DD", "the boot opens that day's puzzle instead of the stored level", out.daily);
    line.Option("--today", "YYYY-MM-DD", "the day the daily puzzle takes for today (default: the system's, UTC)", out.today);
    line.Option("--script", "FILE", "the commands, one JSON object a line (default: standard input)", out.script);
    line.Option("--events", "FILE", "the event log (default: standard output)", out.events);
    line.Option("--seed", "N", "seed of the game's random numbers (default 1)", texts.seed);
    line.Option("--hints", "N", "hints each attempt at a level starts with, 0 to 999 (default 3)", texts.hints);
    line.Option("--screenshot", "FILE.png", "also draw the run offscreen and write the frame at --after as a PNG",
                out.screenshot);
    line.Option("--after", "SECONDS", "game time of that picture, 0 to 3600 (default 0)", texts.after);
    line.Option("--size", "WIDTHxHEIGHT", "the screen the run plays on (default 1080x1920)", texts.size);
}

// The whole text must be the number: from_chars takes no leading space or plus sign, and the end
// check refuses what is left over. "12" passes; "12x", "" and a number too large for T do not.
template <class T>
bool Whole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string SimUsage() {
    // Declare needs targets to bind, though nothing is parsed here: these two are thrown away.
    SimOptions options;
    Texts texts;
    mt::CommandLine line("merge-trail sim", kSimDescription);
    Declare(line, options, texts);
    return line.Help();
}

bool ParseSimOptions(std::span<char*> args, SimOptions& out, std::string& error) {
    Texts texts;
    mt::CommandLine line("merge-trail sim", kSimDescription);
    Declare(line, out, texts);
    if (!line.Parse(args, error)) return false;
    out.help = line.HelpAsked();
    // Help wins over the checks below, so a bad --size beside --help still prints the usage.
    if (out.help) return true;
    // The days are parsed here just to refuse bad ones early; the options keep the text, and
    // SimScript parses it again in Setup.
    for (const std::string* day : {&out.daily, &out.today}) {
        CalendarDate parsed;
        if (!day->empty() && !CalendarDate::Parse(*day, parsed, error)) {
            // Parse has put its reason in error; the address of the string tells which option to
            // name before it.
            error = std::string(day == &out.daily ? "--daily " : "--today ") + mt::CappedJson::Quote(*day) + ": " + error;
            return false;
        }
    }
    if (!texts.seed.empty() && !Whole(texts.seed, out.seed)) {
        error = "--seed needs a whole number, not " + mt::CappedJson::Quote(texts.seed);
        return false;
    }
    if (!texts.hints.empty() && !ParseHints(texts.hints, out.hints)) {
        error = "--hints needs a whole number from 0 to 999, not " + mt::CappedJson::Quote(texts.hints);
        return false;
    }
    if (!texts.after.empty() && !ParseSeconds(texts.after, out.after)) {
        error = "--after needs seconds (0 to 3600), not " + mt::CappedJson::Quote(texts.after);
        return false;
    }
    if (!texts.size.empty() && !ParseSize(texts.size, out.width, out.height)) {
        error = "--size needs WIDTHxHEIGHT in pixels, e.g. 1080x2340, not " + mt::CappedJson::Quote(texts.size);
        return false;
    }
    if (!out.daily.empty() && (!out.level.empty() || !out.levelCode.empty())) {
        error = "--daily plays the day's puzzle in the shipped game: give it without --level or --level-code";
        return false;
    }
    if (!out.level.empty() && !out.levelCode.empty()) {
        error = "--level and --level-code both name the level to play: give one";
        return false;
    }
    return true;
}

