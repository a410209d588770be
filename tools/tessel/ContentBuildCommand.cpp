// tessel content build SRC OUT: turns content sources into the packaged and the server layout.

#include "CommandContext.h"
#include "ContentSession.h"

#include "delivery/Build/ContentBuilder.h"
#include "delivery/CourierException.h"
#include "services/Resource/BundleCryptable.h"

#include <fmt/format.h>

namespace Tessel::Cli
{

namespace
{
// Filled by the option bindings while parsing and read only when the build action runs later, so
// it has to outlive the parse.
struct BuildOptions
{
    std::filesystem::path source;
    std::filesystem::path output;
    std::string buildHash;
};

using Courier::ContentBuilder;

// Adds an "s" for every count except 1, so 0 gives "0 pictures" and 1 gives "1 picture". It suits
// only nouns with a plain "s" plural.
std::string Count(std::size_t count, const char* thing)
{
    return fmt::format("{} {}{}", count, thing, count == 1 ? "" : "s");
}

// Zeros are kept, so the three kinds stand in the same order on each line: 1, 0 and 2 give "1
// picture, 0 sounds, 2 videos". It serves both a single source and the summed total.
std::string Generated(const ContentBuilder::BuiltSource& source)
{
    return fmt::format("{}, {}, {}", Count(source.generatedPictures, "picture"),
                       Count(source.generatedSounds, "sound"), Count(source.generatedVideos, "video"));
}

// Needs no ContentSession: it works from the source folder alone and opens no database. A
// CourierException becomes exit code 1 with its own message; other exceptions pass through
// unchanged.
int Build(const CommandContext& context, const BuildOptions& options)
{
    ContentBuilder builder({options.source, options.output, options.buildHash},
                           std::make_shared<BundleCryptable>());
    // Declared outside the try block because the report below reads it after the build has
    // succeeded.
    std::vector<ContentBuilder::BuiltSource> built;
    try
    {
        built = builder.Build();
    }
    catch (const Courier::CourierException& e)
    {
        throw CommandError(1, e.what());
    }
    auto document = nlohmann::ordered_json::array();
    std::string text;
    // Carries just the three generated counters, which are the fields Generated() reads; its other
    // fields are not summed, so don't print them.
    ContentBuilder::BuiltSource total;
    for (const auto& source : built)
    {
        document.push_back({{"alias", source.alias},
                            {"kind", source.kind},
                            {"folder", source.folder.string()},
                            {"bundles", source.bundles},
                            {"assets", source.assets},
                            {"generatedPictures", source.generatedPictures},
                            {"generatedSounds", source.generatedSounds},
                            {"generatedVideos", source.generatedVideos},
                            {"bytes", source.bytes}});
        text += fmt::format("{} ({}): {} bundles, {} assets ({} generated), {} bytes -> {}\n", source.alias,
                            source.kind, source.bundles, source.assets, Generated(source), source.bytes,
                            source.folder.string());
        total.generatedPictures += source.generatedPictures;
        total.generatedSounds += source.generatedSounds;
        total.generatedVideos += source.generatedVideos;
    }
    text += fmt::format("generated {}\n", Generated(total));
    context.Print(document, text);
    return 0;
}

void AddCommands(CLI::App& app, CommandContext& context)
{
    // Shared ownership keeps the options alive after this function returns: the bindings write
    // through the pointer during parsing, and the stored action reads it afterwards.
    auto options = std::make_shared<BuildOptions>();
    auto* build = ContentGroup(app).add_subcommand(
        "build", "Build content sources (one folder per source) into the package and the server layout");
    build->add_option("SRC", options->source, "Folder of source folders, each with its bundles.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    build->add_option("OUT", options->output, "Output folder (package/ and resources/ are written in it)")
        ->required();
    build
        ->add_option("--build-hash", options->buildHash,
                     "Content version of the server layout (resource_info's resource version)")
        ->default_val("1");
    // Parsing only stores the action, so nothing is built until `run` is called. The context is
    // captured by reference and has to outlive that call.
    build->callback([&context, options]
                    { context.run = [&context, options] { return Build(context, *options); }; });
}

// Constructed during static initialization, before main. The group name has to match the command
// ContentGroup() makes, since AddNamed picks groups by the names among the arguments.
const CommandRegistration registration("content", AddCommands);
} // namespace

} // namespace Tessel::Cli
