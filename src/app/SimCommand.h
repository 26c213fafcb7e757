#pragma once
// `merge-trail sim`: plays the game headless from a script of pointer and clock commands and writes
// what happened as JSON Lines (format in docs/sim.md).
#include <span>
#include <string>

class SimCommand {
public:
    // Arguments after "sim". Returns the process exit code: 0 when the script ran to its end,
    // 2 for bad arguments, a bad script line or a level that cannot be read.
    static int Run(std::span<char*> args);
};
