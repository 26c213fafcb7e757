/*
 * Runs one headless play from start to exit code: options choose the script and event streams, and
 * each script line then goes to one SimScript, which reports through the shared EventLog. The
 * game's own log messages join the same stream by way of a sink. The loop stops at the first bad
 * line, at the end of the input or when the event stream fails; a closing step and a flush follow
 * before the exit code is settled.
 */
#include "app/SimCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/SimOptions.h"
#include "app/SimRecords.h"
#include "app/SimScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/app/AppPaths.h"

int SimCommand::Run(std::span<char*> args) {
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(args, options, error)) {
        std::cerr << "merge-trail sim: " << error << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << SimUsage();
        return 0;
    }
    std::ifstream scriptFile;
    std::istream* script = &std::cin;
    if (!options.script.empty()) {
        // A folder opens as a stream that reads nothing, which would pass for an empty script.
        std::error_code ec;
        if (std::filesystem::is_directory(options.script, ec)) {
            std::cerr << "merge-trail sim: " << options.script << ": is a folder, not a script\n";
            return 2;
        }
        scriptFile.open(options.script);
        if (!scriptFile) {
            std::cerr << "merge-trail sim: " << options.script << ": cannot be read\n";
            return 2;
        }
        script = &scriptFile;
    }
    std::ofstream eventsFile;
    std::ostream* events = &std::cout;
    if (!options.events.empty()) {
        eventsFile.open(options.events);
        if (!eventsFile) {
            std::cerr << "merge-trail sim: " << options.events << ": cannot be written\n";
            return 2;
        }
        events = &eventsFile;
    }
    EventLog log(*events);
    // Every folder the game reads (levels, sounds, the scene list) follows the assets folder.
    if (options.assetsDir.empty()) options.assetsDir = mt::AppPaths::FindAssetsDir();
    mt::Log::SetConsoleEnabled(false);
    const mt::Log::SinkId sink = mt::Log::AddSink([&log](mt::LogLevel level, std::string_view text) {
        // EventLog stamps records with the engine's time, so messages that come while no engine
        // exists are dropped; levels other than Error go out as "info".
        if (level == mt::LogLevel::Debug || !mt::Engine::TryGet()) return;
        log.Write({{"type", "log"}, {"level", level == mt::LogLevel::Error ? "error" : "info"}, {"text", text}});
    });
    int code = 0;
    {
        // The game ends with this block, while the log and the sink are still there to take what
        // its teardown reports.
        SimScript sim(options, log);
        if (!sim.Setup(error)) {
            std::cerr << "merge-trail sim: " << error << '\n';
            code = 2;
        }
        std::string line;
        // A log that can no longer be written ends the run: what follows would be lost too.
        for (int number = 1; code == 0 && *events && std::getline(*script, line); ++number) {
            if (!sim.RunLine(line, error)) {
                std::cerr << "merge-trail sim: script line " << number << ": " << error << '\n';
                code = 2;
            }
        }
        // getline stops the same way at the end of the input and at a read error; bad() tells them
        // apart.
        if (code == 0 && script->bad()) {
            std::cerr << "merge-trail sim: " << (options.script.empty() ? "standard input" : options.script)
                      << ": cannot be read to its end\n";
            code = 2;
        }
        if (code == 0 && !sim.Finish(error)) {
            std::cerr << "merge-trail sim: " << error << '\n';
            code = 1;
        }
    }
    log.Flush();
    mt::Log::RemoveSink(sink);
    // Checked after the flush, which can be the first to meet a full disk. An earlier 2 is kept
    // over the 1.
    if (!*events) {
        std::cerr << "merge-trail sim: " << (options.events.empty() ? "standard output" : options.events)
                  << ": the event log could not be written\n";
        if (code == 0) code = 1;
    }
    return code;
}
