#pragma once
// A picture of the running game as JSON, for browser tests and bug reports: where each cell and
// button is on the screen, the texts shown, the board's state. The web build exposes it to the
// page as mergeTrail.state(); positions are screen pixels with a top-left origin.
#include <string>

class DebugState {
public:
    static std::string Json();
};
