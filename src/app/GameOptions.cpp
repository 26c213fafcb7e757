/*
 * Reads the game command's arguments in two stages. Declare binds each option to a field of
 * GameOptions or, for numbers, to a text in Texts; Parse then converts those texts and refuses
 * combinations that don't go together. Usage runs the same declarations, so the help and the
 * parser can't list different options.
 */
#include "app/GameOptions.h"

#include <vector>

#include "app/CommandValues.h"
#include "platform/app/CommandLine.h"
#include "platform/core/CappedJson.h"

namespace {

const char* const kDescription =
    "Merge Trail, in a window.\n"
    "  merge-trail level encode FILE | level decode CODE   level codes (docs/levels.md)\n"
    "  merge-trail sim ...                                 headless play from a script (docs/sim.md)";

// Values read as text first, then checked.
struct Texts {
    // Kept as typed, so that an empty text can mean "not given" and a refusal can quote the
    // player's own words.
    std::string after, frames, hints;
};

// The options, declared once for reading and for the help.
void Declare(mt::CommandLine& line, GameOptions& out, Texts& texts) {
    // The line fills these targets later, while parsing, so out and texts have to outlive it.
    line.Option("--data-dir", "DIR", "keep the player's progress and settings in DIR", out.dataDir);
    line.Option("--hints", "N", "hints each attempt at a level starts with, 0 to 999 (default 3)", texts.hints);
    line.Option("--frames", "N", "stop after N frames in the window; says when the first is shown", texts.frames);
    line.Option("--screenshot", "FILE.png", "write the picture to FILE (PNG) and exit", out.screenshotPath);
    line.Option("--after", "SECONDS", "game time of that picture (default 0: the first frame)", texts.after);
    line.Option("--level", "FILE", "with --screenshot: play that level file after the boot scene", out.levelPath);
    line.Option("--level-code", "CODE", "play the level of a code (as in a #level= link) instead of the shipped ones",
                out.levelCode);
    line.Option("--script", "FILE", "with --screenshot: drive the pointer with a sim script first", out.scriptPath);
    line.Option("--size", "WIDTHxHEIGHT", "with --level, --script or --gallery: the picture's size (default 1080x1920)",
                out.size);
    line.Flag("--gallery", "every model, one at a time (taps step through them and play them); with --screenshot a "
                           "contact sheet of them all (--size, default 1800x1200)",
              out.gallery);
}

}  // namespace

std::string GameOptions::Usage() {
    // Throwaway targets: Declare needs somewhere to bind, but only the help text is used.
    GameOptions options;
    Texts texts;
    mt::CommandLine line("merge-trail", kDescription);
    Declare(line, options, texts);
    return line.Help();
}

bool GameOptions::Parse(std::span<const std::string_view> args, GameOptions& out, std::string& error) {
    // Starts from the defaults, so nothing stays from an earlier call with the same object.
    out = GameOptions{};
    Texts texts;
    mt::CommandLine line("merge-trail", kDescription);
    Declare(line, out, texts);
    const std::vector<std::string> words(args.begin(), args.end());
    if (!line.Parse(words, error)) return false;
    out.help = line.HelpAsked();
    // A request for help skips the value and combination checks below.
    if (out.help) return true;
    // Remembered apart from the number, because afterSeconds is 0 both by default and for "--after
    // 0"; the latter still needs --screenshot.
    const bool afterGiven = !texts.after.empty();
    if (afterGiven && !ParseSeconds(texts.after, out.afterSeconds)) {
        error = "--after needs a number of seconds, not " + mt::CappedJson::Quote(texts.after);
        return false;
    }
    // When the option is absent, hints stays -1, which keeps it distinct from a typed 0.
    if (!texts.hints.empty() && !ParseHints(texts.hints, out.hints)) {
        error = "--hints needs a whole number from 0 to 999, not " + mt::CappedJson::Quote(texts.hints);
        return false;
    }
    if (!texts.frames.empty() && !ParseCount(texts.frames, out.frames)) {
        error = "--frames needs a whole number from 1 to 1000000, not " + mt::CappedJson::Quote(texts.frames);
        return false;
    }
    if ((afterGiven || out.scripted() || !out.size.empty()) && out.screenshotPath.empty()) {
        error = "--after, --level, --script and --size only go with --screenshot";
        return false;
    }
    // ParseCount refuses 0, so a value above 0 means that --frames was given.
    if (out.frames > 0 && !out.screenshotPath.empty()) {
        error = "--frames counts frames in the window; a --screenshot draws one and exits";
        return false;
    }
    // --script is not refused here: a script may drive a level given as a code.
    if (!out.levelCode.empty() && (!out.levelPath.empty() || out.gallery)) {
        error = "--level-code plays a level of its own: it takes no --level or --gallery";
        return false;
    }
    // Without --screenshot, --level and --script were already refused above, so this is reached
    // only for a picture.
    if (out.gallery && out.scripted()) {
        error = "--gallery shows the models; it takes no --level or --script";
        return false;
    }
    // A code alone doesn't make the picture scripted, so --level-code with --screenshot and --size
    // is refused too. Only the presence of a size is tested here; its text is handed on as typed.
    if (!out.size.empty() && !out.scripted() && !out.gallery) {
        error = "--size goes with --level or --script (a window picture has the window's size)";
        return false;
    }
    return true;
}
