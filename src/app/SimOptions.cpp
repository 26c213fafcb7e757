#include "app/SimOptions.h"

#include <charconv>
#include <string_view>

#include "app/CommandValues.h"
#include "platform/core/CappedJson.h"
#include "puzzle/CalendarDate.h"

bool ParseSimOptions(std::span<char*> args, SimOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (i + 1 >= args.size()) {
            error = "option " + std::string(a) + " needs a value";
            return false;
        }
        const std::string value = args[++i];
        if (a == "--data-dir") {
            out.dataDir = value;
        } else if (a == "--assets") {
            out.assetsDir = value;
        } else if (a == "--level") {
            out.level = value;
        } else if (a == "--level-code") {
            out.levelCode = value;
        } else if (a == "--daily" || a == "--today") {
            CalendarDate day;
            if (!CalendarDate::Parse(value, day, error)) {
                error = std::string(a) + " " + mt::CappedJson::Quote(value) + ": " + error;
                return false;
            }
            (a == "--daily" ? out.daily : out.today) = value;
        } else if (a == "--script") {
            out.script = value;
        } else if (a == "--events") {
            out.events = value;
        } else if (a == "--seed") {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out.seed);
            if (ec != std::errc() || end != value.data() + value.size()) {
                error = "--seed needs a whole number, not " + mt::CappedJson::Quote(value);
                return false;
            }
        } else if (a == "--hints") {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out.hints);
            if (ec != std::errc() || end != value.data() + value.size() || out.hints < 0 || out.hints > 999) {
                error = "--hints needs a whole number from 0 to 999, not " + mt::CappedJson::Quote(value);
                return false;
            }
        } else if (a == "--screenshot") {
            out.screenshot = value;
        } else if (a == "--after") {
            if (!ParseSeconds(value, out.after)) {
                error = "--after needs seconds (0 to 3600), not " + mt::CappedJson::Quote(value);
                return false;
            }
        } else if (a == "--size") {
            if (!ParseSize(value, out.width, out.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, e.g. 1080x2340, not " + mt::CappedJson::Quote(value);
                return false;
            }
        } else {
            error = "unknown option " + mt::CappedJson::Quote(a) +
                    " (use --data-dir, --assets, --level, --level-code, --daily, --today, --script, --events, --seed, --hints, --screenshot, --after, --size)";
            return false;
        }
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

