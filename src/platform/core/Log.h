#pragma once
// Plain, debug and error-level log lines with pluggable sinks (tests capture them).
#include <functional>
#include <string_view>

namespace mt {

enum class LogLevel { Debug, Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkId = int;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    // The default sink prints Info and Error to stderr; Debug only when verbose.
    static void SetConsoleEnabled(bool enabled);
    static void SetVerbose(bool verbose);
};

}  // namespace mt
