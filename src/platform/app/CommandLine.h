#pragma once
// One program's command line, read with CLI11 for the game, the sim and level-gen alike:
// options are declared once with their help line, -h/--help lists them, and a problem comes
// back as one line in the programs' own words:
//   unknown option "--speed"      an option the program does not have, or a stray word
//   --data-dir needs a value      an option given without its value, or with an empty one
// Values are taken as text; each program checks its own (ranges, sizes, dates) and says what
// it needs.
//
//   mt::CommandLine line("merge-trail sim", "Plays the game headless from a script.");
//   std::string level;
//   line.Option("--level", "FILE", "plays that level file", level);
//   if (!line.Parse(args, error)) ...           // error: "unknown option \"--speed\""
//   if (line.HelpAsked()) std::fputs(line.Help().c_str(), stdout);
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace mt {

class CommandLine {
public:
    CommandLine(const std::string& program, const std::string& description);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // --name VALUE (also --name=VALUE); a later one wins over an earlier.
    void Option(const std::string& name, const std::string& valueName, const std::string& help, std::string& value);
    // --name, no value.
    void Flag(const std::string& name, const std::string& help, bool& value);
    // The words that are not options, in order (files to read).
    void Words(const std::string& name, const std::string& help, std::vector<std::string>& values);
    // A command of its own with options of its own ("level-gen make ..."). Chosen() tells
    // whether it was the one given.
    CommandLine& Command(const std::string& name, const std::string& description);
    bool Chosen() const;

    // The arguments after the program's name (after the command's, for a command of a
    // program that has its own dispatch, as "merge-trail sim").
    bool Parse(std::span<const std::string> args, std::string& error);
    bool Parse(std::span<char* const> args, std::string& error);
    // -h or --help was given (for this command line or, on the root, for any of its commands).
    bool HelpAsked() const;
    // The usage and the options of this command line, or of the command whose help was asked.
    std::string Help() const;

private:
    explicit CommandLine(CLI::App* app);
    bool CheckGiven(std::string& error) const;
    const CommandLine* HelpOwner() const;

    std::unique_ptr<CLI::App> _owned;
    CLI::App* _app = nullptr;
    bool _help = false;
    std::vector<std::unique_ptr<CommandLine>> _commands;
};

}  // namespace mt
