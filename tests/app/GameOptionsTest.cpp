/*
 * Feeds a table of argument lists, without a program name, to GameOptions::Parse and checks the
 * answer row by row. An accepted row compares the parsed fields with the row's values. A refused
 * row only looks for a piece of text inside the error, so the rest of a message can be reworded
 * without touching the table.
 */
#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GameOptionsTest, ParsesTheGameCommandLine) {
    struct Case {
        // The views point at string literals, which live for the whole program, so the rows can be
        // copied freely.
        std::vector<std::string_view> args;
        bool ok;
        std::string dataDir, screenshot;
        double after;
        bool help;
        std::string errorPart;
        // Rows that leave this out expect -1, the value the options hold when --hints is not
        // given; that keeps it apart from an explicit "--hints 0", which must give 0.
        int hints = -1;
    };
    // A refused value is expected in quotes in the message, which ties the error to the argument
    // that caused it. Several rows differ by one step: "--frames 1" passes and "--frames 0" does
    // not.
    const Case cases[] = {
        {{}, true, "", "", 0, false, ""},
        {{"--data-dir", "/tmp/p"}, true, "/tmp/p", "", 0, false, ""},
        {{"--screenshot", "a.png"}, true, "", "a.png", 0, false, ""},
        {{"--screenshot", "a.png", "--after", "1.5"}, true, "", "a.png", 1.5, false, ""},
        {{"--after", "2", "--screenshot", "a.png", "--data-dir", "d"}, true, "d", "a.png", 2, false, ""},
        {{"--help"}, true, "", "", 0, true, ""},
        {{"--bogus"}, false, "", "", 0, false, "\"--bogus\""},
        {{"play"}, false, "", "", 0, false, "\"play\""},
        {{"--data-dir"}, false, "", "", 0, false, "--data-dir needs a value"},
        {{"--screenshot", ""}, false, "", "", 0, false, "--screenshot needs a value"},
        {{"--screenshot", "a.png", "--after", "soon"}, false, "", "", 0, false, "\"soon\""},
        {{"--screenshot", "a.png", "--after", "-1"}, false, "", "", 0, false, "\"-1\""},
        {{"--screenshot", "a.png", "--after", "1s"}, false, "", "", 0, false, "\"1s\""},
        {{"--screenshot", "a.png", "--after", "nan"}, false, "", "", 0, false, "\"nan\""},
        {{"--screenshot", "a.png", "--after", "inf"}, false, "", "", 0, false, "\"inf\""},
        {{"--screenshot", "a.png", "--after", "3601"}, false, "", "", 0, false, "\"3601\""},
        {{"--after", "1"}, false, "", "", 0, false, "only go with --screenshot"},
        {{"--level", "l.json"}, false, "", "", 0, false, "only go with --screenshot"},
        {{"--screenshot", "a.png", "--size", "100x100"}, false, "", "", 0, false, "--size goes with --level or --script"},
        {{"--screenshot", "a.png", "--script", "s.jsonl", "--size", "540x960"}, true, "", "a.png", 0, false, ""},
        {{"--frames", "1"}, true, "", "", 0, false, ""},
        {{"--frames", "0"}, false, "", "", 0, false, "\"0\""},
        {{"--frames", "2.5"}, false, "", "", 0, false, "\"2.5\""},
        {{"--frames", "1000001"}, false, "", "", 0, false, "\"1000001\""},
        {{"--frames", "3", "--screenshot", "a.png"}, false, "", "", 0, false, "a --screenshot draws one"},
        {{"--hints", "10"}, true, "", "", 0, false, "", 10},
        {{"--hints", "0", "--data-dir", "d"}, true, "d", "", 0, false, "", 0},
        {{"--hints", "1000"}, false, "", "", 0, false, "\"1000\""},
        {{"--hints", "-1"}, false, "", "", 0, false, "\"-1\""},
        {{"--hints", "3x"}, false, "", "", 0, false, "\"3x\""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (auto a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        // Options and error are new for each row, so nothing parsed from one command line can
        // satisfy the checks of the next.
        GameOptions o;
        std::string error;
        ASSERT_EQ(GameOptions::Parse(c.args, o, error), c.ok) << error;
        // After a refusal the fields are not compared; the row's empty strings and zeros there are
        // only fillers.
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(o.dataDir, c.dataDir);
        EXPECT_EQ(o.screenshotPath, c.screenshot);
        EXPECT_DOUBLE_EQ(o.afterSeconds, c.after);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.hints, c.hints);
    }
}

}  // namespace
