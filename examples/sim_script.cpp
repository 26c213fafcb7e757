// A sim script: the first level played from a script of pointer and clock commands, as
// `merge-trail sim --level assets/levels/level01.json` plays it (docs/sim.md); the event log
// goes to standard output.
//   build/examples/sim_script
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/SimCommand.h"

int main() {
    // Wait for the boot scene to open the level, join the first pair, let go, report the board.
    const std::string commands = R"({"wait": 1.5}
{"drag": [[0, 0], [0, 1]]}
{"release": true}
{"wait": 1}
{"dump": true}
)";
    char script[] = "/tmp/merge-trail-example-XXXXXX";
    const int fd = ::mkstemp(script);
    if (fd < 0 || ::write(fd, commands.data(), commands.size()) != static_cast<ssize_t>(commands.size())) return 1;
    ::close(fd);
    std::string level = std::string(MT_SOURCE_DIR) + "/assets/levels/level01.json";
    std::vector<std::string> words = {"--level", level, "--script", script};
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    const int status = SimCommand::Run(args);
    std::remove(script);
    return status;
}
