/*
 * Sends each message to stderr, if the console setting and the level allow it, and then to the
 * registered sinks. The settings and the sinks live in one static LogState, built on first use.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <vector>

namespace mt {
namespace {

struct LogState {
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId next = 0;
    bool console = true;
    bool verbose = false;
};

LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.console && (level != LogLevel::Debug || s.verbose)) {
        const char* tag = level == LogLevel::Error ? "error: " : (level == LogLevel::Debug ? "debug: " : "");
        // The text need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    // Sinks get Debug lines too, even with the console off or verbose unset.
    for (auto& [id, sink] : s.sinks) sink(level, text);
}

Log::SinkId Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(++s.next, std::move(sink));
    return s.next;
}

void Log::RemoveSink(SinkId id) {
    std::erase_if(State().sinks, [id](const auto& e) { return e.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
void Log::SetVerbose(bool verbose) { State().verbose = verbose; }

}  // namespace mt
