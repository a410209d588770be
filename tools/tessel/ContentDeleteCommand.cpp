// tessel content delete: deletes the downloaded content.

#include "CommandContext.h"
#include "ContentSession.h"

namespace Tessel::Cli
{

namespace
{
int Delete(const CommandContext& context)
{
    ContentSession session(context);
    session.Agent().DeleteLocalAssetBundle();
    // Nothing is installed any more: the next update compares catalogs again.
    session.Version().ForgetInstalled();
    session.Agent().Setup();
    nlohmann::ordered_json deleted = nlohmann::ordered_json::array();
    std::string text = "deleted the downloaded content:";
    for (const auto& source : session.Agent().RemoteBundles())
    {
        deleted.push_back(source->RootAlias());
        text += " " + source->RootAlias();
    }
    context.Print({{"deleted", deleted}}, text);
    return 0;
}

void AddCommands(CLI::App& app, CommandContext& context)
{
    auto* remove =
        ContentGroup(app).add_subcommand("delete", "Delete the downloaded content of every source");
    remove->callback([&context] { context.run = [&context] { return Delete(context); }; });
}

const CommandRegistration registration("content", AddCommands);
} // namespace

} // namespace Tessel::Cli
