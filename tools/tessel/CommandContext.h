#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tessel::Cli
{

// A failure that ends the program with its own exit code and one line on standard error.
class CommandError : public std::runtime_error
{
public:
    CommandError(int exitCode, const std::string& message) : std::runtime_error(message), _exitCode(exitCode) {}
    int ExitCode() const { return _exitCode; }

private:
    int _exitCode;
};

// The global options every subcommand shares, and the action the chosen subcommand runs.
struct CommandContext
{
    bool json = false;
    bool log = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> packageDir;
    std::optional<std::filesystem::path> settingsFile;

    // Set by the chosen subcommand while parsing; runs once the folders and settings are in
    // place and returns the exit code.
    std::function<int()> run;

    // Prints a JSON document (with --json) or the text (without).
    void Print(const nlohmann::ordered_json& document, const std::string& text) const;
};

// Subcommand groups register themselves: each file of tools/tessel that offers commands
// holds one static CommandRegistration with the function that adds them to the program.
using AddCommands = void (*)(CLI::App& app, CommandContext& context);

class CommandRegistration
{
public:
    // `group` is the name of the top-level command the function adds (or adds to).
    CommandRegistration(std::string_view group, AddCommands add);
    // Adds the groups named among the arguments, or every group when none is named (the help
    // and the error for an unknown command list them all): building every group's commands
    // would cost each run of one command about half a millisecond.
    static void AddNamed(CLI::App& app, CommandContext& context, int argc, const char* const* argv);
};

// The subcommand group `name` of the program, made with the description when no file has made it
// yet: several files may add commands to one group (`tessel stage ...`) whatever order they
// register in. The group asks for one of its subcommands.
CLI::App* CommandGroup(CLI::App& app, const std::string& name, const std::string& description);

} // namespace Tessel::Cli
