/*
 * Binds each declared option to a variable of the caller through CLI11, so Parse writes straight
 * into those variables and they must outlive it. Declare everything first, then parse once on the
 * root; the leftovers and empty values that CLI11 lets through are then checked here. A command is
 * a child object over a CLI11 subcommand, and parsing, checks and help follow that tree.
 */
#include "platform/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "platform/core/CappedJson.h"

namespace mt {

CommandLine::CommandLine(const std::string& program, const std::string& description)
    : _owned(std::make_unique<CLI::App>(description, program)), _app(_owned.get()) {
    _app->set_help_flag();  // ours below, so that asking for help is not an error
    _app->add_flag("-h,--help", _help, "print this help and exit");
    _app->allow_extras();   // what is not understood is reported in our words, after parsing
    _app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// For a command: the parent's parser owns the subcommand, so _owned stays null and this object
// must not outlive the root.
CommandLine::CommandLine(CLI::App* app) : _app(app) {
    _app->set_help_flag();
    _app->add_flag("-h,--help", _help, "print this help and exit");
    _app->allow_extras();
}

CommandLine::~CommandLine() = default;

void CommandLine::Option(const std::string& name, const std::string& valueName, const std::string& help,
                         std::string& value) {
    _app->add_option(name, value, help)->type_name(valueName)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void CommandLine::Flag(const std::string& name, const std::string& help, bool& value) { _app->add_flag(name, value, help); }

void CommandLine::Words(const std::string& name, const std::string& help, std::vector<std::string>& values) {
    _app->add_option(name, values, help);
}

CommandLine& CommandLine::Command(const std::string& name, const std::string& description) {
    // Held by pointer so that the returned reference stays valid when later commands make the
    // vector grow.
    _commands.push_back(std::unique_ptr<CommandLine>(new CommandLine(_app->add_subcommand(name, description))));
    return *_commands.back();
}

bool CommandLine::Chosen() const { return _app->parsed(); }

bool CommandLine::Parse(std::span<char* const> args, std::string& error) {
    const std::vector<std::string> words(args.begin(), args.end());
    return Parse(std::span<const std::string>(words), error);
}

bool CommandLine::Parse(std::span<const std::string> args, std::string& error) {
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        _app->parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // "--data-dir: 1 required TEXT missing": an option at the end, without its value.
        const std::string what = e.what();
        // Keeps the part before the colon: "--data-dir needs a value". With no colon the whole
        // text is kept.
        error = what.substr(0, what.find(':')) + " needs a value";
        return false;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return false;
    }
    // Help wins over unknown words and empty values, but not over an error CLI11 has already
    // thrown.
    if (HelpAsked()) return true;
    return CheckGiven(error);
}

bool CommandLine::CheckGiven(std::string& error) const {
    const std::vector<std::string> extra = _app->remaining();
    // Holds only this level's leftovers; a chosen command reports its own below.
    if (!extra.empty()) {
        error = "unknown option " + CappedJson::Quote(extra.front());
        return false;
    }
    for (const CLI::Option* o : _app->get_options()) {
        // A maximum of zero items marks a flag, which has no value to check.
        if (o->get_items_expected_max() == 0 || o->count() == 0) continue;
        for (const std::string& v : o->results())
            if (v.empty() && o->get_positional() == false) {
                error = o->get_name() + " needs a value";
                return false;
            }
    }
    for (const auto& c : _commands)
        if (c->Chosen() && !c->CheckGiven(error)) return false;
    return true;
}

bool CommandLine::HelpAsked() const { return HelpOwner() != nullptr; }

// Commands are asked first, so the innermost one given -h owns the help and the root answers only
// for itself.
const CommandLine* CommandLine::HelpOwner() const {
    for (const auto& c : _commands)
        if (const CommandLine* owner = c->HelpOwner()) return owner;
    return _help ? this : nullptr;
}

std::string CommandLine::Help() const {
    const CommandLine* owner = HelpOwner();
    return (owner ? owner : this)->_app->help();
}

}  // namespace mt
