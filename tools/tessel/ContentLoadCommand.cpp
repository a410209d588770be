// tessel content load PATH: loads one asset through the agent and tells which source served it
// and which bundles that opened.

#include "CommandContext.h"
#include "ContentSession.h"

#include "delivery/Bundle/CryptableBundle.h"

#include "engine/Assets/Prefab.h"
#include "engine/Assets/TextAsset.h"
#include "engine/Assets/Texture2D.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Video/VideoClip.h"

#include <fmt/format.h>

#include <map>

namespace Tessel::Cli
{

namespace
{
// `type` has to be a key of Types(), which the option check ensures; `scene` stays empty when
// --scene is not given.
struct LoadOptions
{
    std::string path;
    std::string type = "text";
    std::string scene;
};

// The single list of accepted type names: the --type check and the lookup in Load() both use it,
// so they cannot disagree. A type added here also needs a branch in Describe(). The map is built
// on the first call and then shared.
const std::map<std::string, Engine::TypeId>& Types()
{
    static const std::map<std::string, Engine::TypeId> types{
        {"text", Engine::TypeId::Of<Engine::TextAsset>()},
        {"texture", Engine::TypeId::Of<Engine::Texture2D>()},
        {"audio", Engine::TypeId::Of<Engine::AudioClip>()},
        {"prefab", Engine::TypeId::Of<Engine::Prefab>()},
        {"video", Engine::TypeId::Of<Engine::VideoClip>()}};
    return types;
}

// Tries the concrete types one after another and prints details for the first that matches.
// Whatever matches none is called "prefab", so a new type without its own branch would be reported
// under that name.
std::string Describe(const Engine::Object& object)
{
    if (const auto* text = dynamic_cast<const Engine::TextAsset*>(&object))
    {
        return fmt::format("text of {} bytes", text->Text().size());
    }
    if (const auto* texture = dynamic_cast<const Engine::Texture2D*>(&object))
    {
        return fmt::format("texture {}x{}", texture->Width(), texture->Height());
    }
    if (const auto* clip = dynamic_cast<const Engine::AudioClip*>(&object))
    {
        // The length is rounded to two decimals: 1.5 seconds prints as "1.50 s".
        return fmt::format("audio clip {:.2f} s, {} Hz, {} channels", clip->Length(), clip->Frequency(),
                           clip->Channels());
    }
    if (const auto* video = dynamic_cast<const Engine::VideoClip*>(&object))
    {
        return fmt::format("video clip of {} frames at {} fps", video->FrameCount(), video->FrameRate());
    }
    return "prefab";
}

// Loads the asset, looks up which source served it, then walks the bundles of the streaming and
// remote sources to list their contents. The object is held in a local until the report is
// printed.
int Load(const CommandContext& context, const LoadOptions& options)
{
    ContentSession session(context);
    auto& agent = session.Agent();
    // at() throws for an unknown name, but the --type check has already limited the names to the
    // keys of Types().
    auto object =
        session.Run(agent.LoadSceneAssetAsync(options.path, options.scene, Types().at(options.type)));
    // A load that ends without an object is reported as a failure with exit code 1, before
    // anything below dereferences it.
    if (!object)
    {
        throw CommandError(1, fmt::format("no source holds the {} asset \"{}\"", options.type, options.path));
    }
    auto record = agent.Provider().FindResource(options.path);
    // Both a missing record and a record marked as built in are reported as "BuiltIn"; otherwise
    // the record names its source.
    auto source = record && !record->IsBuildIn() ? record->RootAlias() : std::string("BuiltIn");
    auto bundles = nlohmann::ordered_json::array();
    std::string text = fmt::format("{} ({}) served by {}\n", options.path, Describe(*object), source);
    // `auto` makes a copy, so appending the remote bundles leaves the agent's own list of
    // streaming bundles as it was. Streaming sources therefore come first in the output.
    auto sources = agent.StreamingBundles();
    sources.insert(sources.end(), agent.RemoteBundles().begin(), agent.RemoteBundles().end());
    for (const auto& bundle : sources)
    {
        // Casting to a reference throws std::bad_cast for a bundle of another class, so each
        // source listed here has to be a CryptableBundle.
        const auto& cryptable = dynamic_cast<const Courier::CryptableBundle&>(*bundle);
        for (const auto& [name, content] : cryptable.Contents())
        {
            // `ciphered` needs both conditions: the content has a source, and its bundle says that
            // its content is encrypted.
            bundles.push_back(
                {{"source", bundle->RootAlias()},
                 {"bundle", name},
                 {"referenceCount", content.ReferenceCount()},
                 {"ciphered", content.Source() != nullptr && cryptable.IsCryptedBundleContent()}});
            text += fmt::format("  {}/{}: {} reference{}\n", bundle->RootAlias(), name,
                                content.ReferenceCount(), content.ReferenceCount() == 1 ? "" : "s");
        }
    }
    // Without a record there are no bound scenes to read, so `scenes` becomes an empty array
    // rather than being left out.
    context.Print({{"path", options.path},
                   {"type", options.type},
                   {"object", object->Name()},
                   {"description", Describe(*object)},
                   {"source", source},
                   {"scenes", record ? record->BindSceneNames() : std::vector<std::string>{}},
                   {"bundles", bundles}},
                  text);
    return 0;
}

void AddCommands(CLI::App& app, CommandContext& context)
{
    auto options = std::make_shared<LoadOptions>();
    auto* load = ContentGroup(app).add_subcommand(
        "load", "Load one asset through the delivery agent and show its source and open bundles");
    load->add_option("PATH", options->path, "Logical asset path, e.g. Json/stage_01")->required();
    // Taken from the keys of Types(), so a name added there is accepted by --type without a change
    // here. The map sorts its keys, which gives audio, prefab, text, texture, video.
    std::vector<std::string> names;
    for (const auto& [name, type] : Types())
    {
        names.push_back(name);
    }
    // capture_default_str() puts the current value, "text", into the help as the default.
    load->add_option("--type", options->type, "Asset type")
        ->check(CLI::IsMember(names))
        ->capture_default_str();
    load->add_option("--scene", options->scene, "Scene the load is bound to");
    load->callback([&context, options]
                   { context.run = [&context, options] { return Load(context, *options); }; });
}

const CommandRegistration registration("content", AddCommands);
} // namespace

} // namespace Tessel::Cli
