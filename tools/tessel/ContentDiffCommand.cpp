// tessel content diff: the content difference of every downloaded source against the server.

#include "CommandContext.h"
#include "ContentSession.h"

#include <fmt/format.h>

namespace Tessel::Cli
{

namespace
{
// Prints one entry per source and then the total. Finding a difference is a normal result and also
// returns 0, so a script has to read `hasDifference` rather than the exit code.
int Diff(const CommandContext& context)
{
    ContentSession session(context);
    // Stays outside the try block below: CommandError is itself a std::exception, so inside it the
    // exit code 2 for missing master data would turn into 1.
    session.RequireContentVersion();
    Courier::BundleAssetDifferenceAggregate aggregate;
    try
    {
        aggregate = session.Run(session.Agent().FetchAssetBundleUpdateDifference());
    }
    catch (const std::exception& e)
    {
        throw CommandError(1, e.what());
    }
    auto sources = nlohmann::ordered_json::array();
    std::string text;
    for (const auto& difference : aggregate.Differences())
    {
        // The same alias labels the JSON entry and the text line, so both outputs can be matched
        // by source.
        auto alias = difference.SourceBundle()->RootAlias();
        sources.push_back({{"source", alias},
                           {"hasDifference", difference.HasDifference()},
                           {"differenceSize", difference.DifferenceSize()},
                           {"bundles", difference.DifferenceBundleNames()}});
        text += fmt::format("{}: {} bundles, {} bytes\n", alias, difference.DifferenceBundleNames().size(),
                            difference.DifferenceSize());
    }
    // The total comes from the aggregate rather than from adding up the lines above. " (up to
    // date)" is appended only when the aggregate reports no difference.
    text += fmt::format("total: {} bytes{}", aggregate.DifferenceSize(),
                        aggregate.HasDifference() ? "" : " (up to date)");
    context.Print({{"hasDifference", aggregate.HasDifference()},
                   {"differenceSize", aggregate.DifferenceSize()},
                   {"differenceCount", aggregate.DifferenceCount()},
                   {"sources", sources}},
                  text);
    return 0;
}

void AddCommands(CLI::App& app, CommandContext& context)
{
    auto* diff = ContentGroup(app).add_subcommand(
        "diff", "Compare the downloaded content with the content server (delivery.cdnBaseUrl)");
    // The session is opened inside the stored action, so parsing or asking for help touches no
    // database.
    diff->callback([&context] { context.run = [&context] { return Diff(context); }; });
}

const CommandRegistration registration("content", AddCommands);
} // namespace

} // namespace Tessel::Cli
