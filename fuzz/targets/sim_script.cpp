// Any bytes as a sim script, line by line, into one running game (the shipped one, at level 1):
// every line is run or refused with one printable message, and nothing breaks. Lines that
// would run the clock on for long (waits, frame counts, long drags) are left out, so that each
// input stays short; the reader's checks of those numbers are what the other lines reach.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "../LevelChecks.h"
#include "app/SimRecords.h"
#include "app/SimScript.h"
#include "platform/app/AppPaths.h"
#include "platform/core/CappedJson.h"
#include "platform/core/Log.h"

namespace {

SimScript& Sim() {
    static std::ostream nowhere(nullptr);  // records are made and dropped
    static EventLog log(nowhere);
    static const SimOptions options = [] {
        SimOptions o;
        o.assetsDir = mt::AppPaths::FindAssetsDir();
        return o;
    }();
    // Kept to the end of the process, as the sim's run keeps it.
    static SimScript* sim = [] {
        mt::Log::SetConsoleEnabled(false);
        auto* s = new SimScript(options, log);
        std::string error;
        fuzzcheck::Check(s->Setup(error) && s->RunLine(R"({"wait": 1.5})", error));
        return s;
    }();
    return *sim;
}

bool RunsLong(std::string_view line) {
    nlohmann::json cmd;
    std::string error;
    if (!mt::CappedJson::Parse(line, "", {SimScript::kMaxLine, 8}, cmd, error) || !cmd.is_object()) return false;
    for (const auto& [key, v] : cmd.items())
        if ((key == "wait" && v.is_number() && v.get<double>() > 0.25) ||
            (key == "frames" && v.is_number() && v.get<double>() > 15) || (key == "drag" && v.is_array() && v.size() > 8))
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SimScript& sim = Sim();
    for (int lines = 0; !text.empty() && lines < 32; ++lines) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (RunsLong(line)) continue;
        std::string error;
        if (sim.RunLine(line, error)) continue;
        fuzzcheck::Check(!error.empty());
        for (const char c : error) fuzzcheck::Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    }
    return 0;
}
