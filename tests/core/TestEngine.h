#pragma once
// Shared helpers for engine tests: a fresh engine per test and a log capture.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mt::test {

// Collects log lines while alive and keeps the console quiet.
class LogCapture {
public:
    LogCapture() {
        Log::SetConsoleEnabled(false);
        _id = Log::AddSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogCapture() {
        Log::RemoveSink(_id);
        Log::SetConsoleEnabled(true);
    }
    size_t Count(LogLevel level) const {
        size_t n = 0;
        for (const auto& l : lines) n += l.level == level;
        return n;
    }
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    Log::SinkId _id;
};

constexpr float kFrame = 1.0f / 60.0f;

inline void StepFrames(Engine& engine, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
}

}  // namespace mt::test
