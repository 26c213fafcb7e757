// The command line the game, the sim and level-gen share: what it takes and the one line it
// answers a bad one with.
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    bool ok = false;
    std::string error, level, out;
    bool gallery = false, help = false, made = false;
    std::vector<std::string> files;
};

// A program with two options and a flag, and a command with an option and files.
Parsed Parse(const std::vector<std::string>& args) {
    Parsed p;
    mt::CommandLine line("prog", "A test program.");
    line.Option("--level", "FILE", "a level", p.level);
    line.Flag("--gallery", "the gallery", p.gallery);
    mt::CommandLine& make = line.Command("make", "make one");
    make.Option("--out", "FILE", "where it goes", p.out);
    make.Words("files", "inputs", p.files);
    p.ok = line.Parse(args, p.error);
    p.help = line.HelpAsked();
    p.made = make.Chosen();
    return p;
}

TEST(CommandLine, TakesOptionsFlagsAndCommands) {
    Parsed p = Parse({"--level", "a.json", "--gallery"});
    EXPECT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.level, "a.json");
    EXPECT_TRUE(p.gallery);
    EXPECT_FALSE(p.made);

    p = Parse({"--level=a.json", "--level", "b.json"});  // the later one wins
    EXPECT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.level, "b.json");

    p = Parse({"make", "--out", "o.json", "x.json", "y.json"});
    EXPECT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.made);
    EXPECT_EQ(p.out, "o.json");
    EXPECT_EQ(p.files, (std::vector<std::string>{"x.json", "y.json"}));

    p = Parse({"make", "--help"});
    EXPECT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.help);
}

TEST(CommandLine, AnswersABadLineWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--speed", "2"}, "unknown option \"--speed\""},
        {{"play"}, "unknown option \"play\""},
        {{"--level"}, "--level needs a value"},
        {{"--level", ""}, "--level needs a value"},
        {{"make", "--out"}, "--out needs a value"},
        {{"make", "--bogus"}, "unknown option \"--bogus\""},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_FALSE(p.ok) << c.error;
        EXPECT_EQ(p.error, c.error);
    }
}

}  // namespace
