/*
 * Collects the program's commands and adds them to the parser. Static CommandRegistration objects
 * put a group name and a function into one shared list before the arguments are looked at, and
 * AddNamed then calls the functions whose group appears on the command line. Print gives a
 * finished command one way to write its result, as JSON or as text.
 */
#include "CommandContext.h"

#include <algorithm>
#include <iostream>
#include <span>
#include <vector>

namespace Tessel::Cli
{

namespace
{
struct Registered
{
    std::string_view group;
    AddCommands add;
};

std::vector<Registered>& Registrations()
{
    // Created on first use, because registrations in other source files may run before this file's
    // own globals are initialised.
    static std::vector<Registered> registrations;
    return registrations;
}
} // namespace

void CommandContext::Print(const nlohmann::ordered_json& document, const std::string& text) const
{
    if (json)
    {
        std::cout << document.dump(2) << '\n';
    }
    else
    {
        std::cout << text;
        if (!text.empty() && text.back() != '\n')
        {
            std::cout << '\n';
        }
    }
}

CommandRegistration::CommandRegistration(std::string_view group, AddCommands add)
{
    Registrations().push_back({group, add});
}

void CommandRegistration::AddNamed(CLI::App& app, CommandContext& context, int argc, const char* const* argv)
{
    // A global option's value that happens to be a group's name only adds one group more.
    const std::span<const char* const> arguments(argv + 1, argc > 0 ? static_cast<std::size_t>(argc - 1) : 0);
    const auto isNamed = [&arguments](std::string_view group)
    { return std::any_of(arguments.begin(), arguments.end(), [group](const char* arg) { return arg == group; }); };
    // With no group named, as in a bare call for help, all groups are added. With "boot --frames
    // 10" only the functions registered under boot run.
    const bool anyNamed = std::any_of(Registrations().begin(), Registrations().end(),
                                      [&isNamed](const Registered& entry) { return isNamed(entry.group); });
    for (const auto& entry : Registrations())
    {
        if (!anyNamed || isNamed(entry.group))
        {
            entry.add(app, context);
        }
    }
}

CLI::App* CommandGroup(CLI::App& app, const std::string& name, const std::string& description)
{
    // Several registrations may extend the same group, so one that exists is reused.
    auto existing = app.get_subcommands([&name](CLI::App* command) { return command->get_name() == name; });
    if (!existing.empty())
    {
        return existing.front();
    }
    auto* group = app.add_subcommand(name, description);
    // The group does nothing by itself: exactly one of its subcommands has to follow.
    group->require_subcommand(1);
    return group;
}

} // namespace Tessel::Cli
