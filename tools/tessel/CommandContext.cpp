#include "CommandContext.h"

#include <iostream>
#include <vector>

namespace Tessel::Cli
{

namespace
{
std::vector<AddCommands>& Registered()
{
    static std::vector<AddCommands> groups;
    return groups;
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

CommandRegistration::CommandRegistration(AddCommands add) { Registered().push_back(add); }

void CommandRegistration::AddAll(CLI::App& app, CommandContext& context)
{
    for (auto add : Registered())
    {
        add(app, context);
    }
}

CLI::App* CommandGroup(CLI::App& app, const std::string& name, const std::string& description)
{
    auto existing = app.get_subcommands([&name](CLI::App* command) { return command->get_name() == name; });
    if (!existing.empty())
    {
        return existing.front();
    }
    auto* group = app.add_subcommand(name, description);
    group->require_subcommand(1);
    return group;
}

} // namespace Tessel::Cli
