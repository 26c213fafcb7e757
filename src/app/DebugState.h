#pragma once
// A picture of the running game as JSON, for browser tests and bug reports: where each cell and
// button is on the screen, the texts shown, the board's state. The web build exposes it to the
// page as mergeTrail.state(); positions are screen pixels with a top-left origin.
#include <string>

class DebugState {
public:
    static std::string Json();
    // How long making and proving the daily board takes here, over that many days from a
    // Monday: p50, p99 and max in ms, for every day and for the 7 x 7 days
    // (mergeTrail.dailyTimes(days) in the page, for the browser build's figures).
    static std::string DailyTimes(int days);
    // How long the hint takes to answer here, over every board of the shipped levels' hinted
    // lines and one merge off them (puzzle/HintWalk): p50, p99 and max in ms
    // (mergeTrail.hintTimes() in the page).
    static std::string HintTimes(const std::string& levelFolder);
};
