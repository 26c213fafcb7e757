#pragma once
// The sim's script interpreter: boots the game headless and runs one script command at a time
// (pointer, clock, taps, read-outs; docs/sim.md), writing what happens to the event log.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "app/SimOptions.h"

class EventLog;

class SimScript {
public:
    SimScript(const SimOptions& options, EventLog& log);
    ~SimScript();
    // Boots the game (the shipped one, or --level's file); false with a message when it cannot.
    bool Setup(std::string& error);
    // One script command; false (with a message) when the line cannot be used.
    bool Run(const nlohmann::json& cmd, std::string& error);
    // One line of a script as read: a blank line is nothing, anything else one capped JSON
    // document run as a command; false (with a message) when it cannot be read or used.
    bool RunLine(std::string_view line, std::string& error);
    static constexpr size_t kMaxLine = 64 * 1024;
    // After the script: runs on to the picture's moment if it has not come yet.
    bool Finish(std::string& error);

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};
