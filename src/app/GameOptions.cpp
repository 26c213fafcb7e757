#include "app/GameOptions.h"

#include <cmath>
#include <cstdlib>

namespace {

bool ParseSeconds(std::string_view text, double& out) {
    const std::string s(text);
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

const char* GameOptions::Usage() {
    return "usage: merge-trail [--data-dir DIR] [--screenshot FILE.png [--after SECONDS]]\n"
           "  --data-dir DIR       keep the player's progress and settings in DIR\n"
           "  --screenshot FILE    write the picture to FILE (PNG) and exit\n"
           "  --after SECONDS      game time of that picture (default 0: the first frame)\n";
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
        const bool takesValue = arg == "--data-dir" || arg == "--screenshot" || arg == "--after";
        if (!takesValue) {
            error = "unknown argument \"" + std::string(arg) + "\"";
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
        } else if (!ParseSeconds(value, out.afterSeconds)) {
            error = "--after needs a number of seconds, not \"" + std::string(value) + "\"";
            return false;
        } else {
            afterGiven = true;
        }
    }
    if (afterGiven && out.screenshotPath.empty()) {
        error = "--after only goes with --screenshot";
        return false;
    }
    return true;
}
