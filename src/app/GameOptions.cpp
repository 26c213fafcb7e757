#include "app/GameOptions.h"

#include "app/CommandValues.h"
#include "platform/core/CappedJson.h"

const char* GameOptions::Usage() {
    return "usage: merge-trail [--data-dir DIR] [--frames N] [--screenshot FILE.png [--after SECONDS]\n"
           "                   [--level FILE] [--script FILE] [--size WIDTHxHEIGHT]]\n"
           "       merge-trail --level-code CODE [--data-dir DIR] [--screenshot FILE.png ...]\n"
           "       merge-trail level encode FILE | level decode CODE   (level codes; see docs/levels.md)\n"
           "       merge-trail --gallery [--screenshot FILE.png [--size WIDTHxHEIGHT]]\n"
           "       merge-trail sim ...   (headless play from a script; see docs/sim.md)\n"
           "  --data-dir DIR       keep the player's progress and settings in DIR\n"
           "  --frames N           stop after N frames in the window; says when the first is shown\n"
           "  --screenshot FILE    write the picture to FILE (PNG) and exit\n"
           "  --after SECONDS      game time of that picture (default 0: the first frame)\n"
           "  --level FILE         with --screenshot: play that level file after the boot scene\n"
           "  --level-code CODE    play the level of a code (as in a #level= link) instead of the shipped ones\n"
           "  --script FILE        with --screenshot: drive the pointer with a sim script first\n"
           "  --size WxH           with --level or --script: the picture's size (default 1080x1920)\n"
           "  --gallery            every model, one at a time (taps step through them and play them);\n"
           "                       with --screenshot a contact sheet of them all (--size, default 1800x1200)\n";
}

bool GameOptions::Parse(std::span<const std::string_view> args, GameOptions& out, std::string& error) {
    out = GameOptions{};
    bool afterGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "-h" || arg == "--help") {
            out.help = true;
            continue;
        }
        if (arg == "--gallery") {
            out.gallery = true;
            continue;
        }
        const bool takesValue = arg == "--data-dir" || arg == "--screenshot" || arg == "--after" ||
                                arg == "--level" || arg == "--level-code" || arg == "--script" || arg == "--size" ||
                                arg == "--frames";
        if (!takesValue) {
            error = "unknown argument " + mt::CappedJson::Quote(arg);
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        const std::string_view value = args[++i];
        if (arg == "--data-dir") {
            out.dataDir = value;
        } else if (arg == "--screenshot") {
            out.screenshotPath = value;
        } else if (arg == "--level") {
            out.levelPath = value;
        } else if (arg == "--level-code") {
            out.levelCode = value;
        } else if (arg == "--script") {
            out.scriptPath = value;
        } else if (arg == "--size") {
            out.size = value;
        } else if (arg == "--frames") {
            if (!ParseCount(value, out.frames)) {
                error = "--frames needs a whole number from 1 to 1000000, not " + mt::CappedJson::Quote(value);
                return false;
            }
        } else if (!ParseSeconds(value, out.afterSeconds)) {
            error = "--after needs a number of seconds, not " + mt::CappedJson::Quote(value);
            return false;
        } else {
            afterGiven = true;
        }
    }
    if ((afterGiven || out.scripted() || !out.size.empty()) && out.screenshotPath.empty()) {
        error = "--after, --level, --script and --size only go with --screenshot";
        return false;
    }
    if (out.frames > 0 && !out.screenshotPath.empty()) {
        error = "--frames counts frames in the window; a --screenshot draws one and exits";
        return false;
    }
    if (!out.levelCode.empty() && (!out.levelPath.empty() || out.gallery)) {
        error = "--level-code plays a level of its own: it takes no --level or --gallery";
        return false;
    }
    if (out.gallery && out.scripted()) {
        error = "--gallery shows the models; it takes no --level or --script";
        return false;
    }
    if (!out.size.empty() && !out.scripted() && !out.gallery) {
        error = "--size goes with --level or --script (a window picture has the window's size)";
        return false;
    }
    return true;
}
