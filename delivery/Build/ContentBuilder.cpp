/*
 * Turns each source folder that holds a bundles.json into files in the output tree. Build picks
 * and sorts the folders, and BuildSource takes one at a time along one of two routes: a builtin
 * source is written file by file, while a packaged or remote one is read into BundleSource
 * records, checked, then packed bundle by bundle. AssetFile finds the file of an asset, Generate
 * replaces a description by its product, and Collect flattens the dependencies. The packing loop
 * gathers the catalog entries, headers and dependencies, so the manifest and the catalog have to
 * come after it.
 */
#include "delivery/Build/ContentBuilder.h"

#include "delivery/Build/AssetGenerator.h"

#include "delivery/Catalog/ContentCatalog.h"
#include "delivery/CourierException.h"
#include "delivery/Store/StoreFile.h"

#include "engine/Bundles/AssetBundleManifest.h"
#include "engine/Bundles/AssetBundleWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace Courier
{

namespace
{
// One entry of "bundles" as read from bundles.json. The keys of files are asset paths as written
// in assets; its values are file paths relative to the alias folder.
struct BundleSource
{
    std::string name;
    std::vector<std::string> assets;
    std::map<std::string, std::string> files;
    std::vector<std::string> scenes;
    std::vector<std::string> dependencies;
};

// The keys carry the leading dot because they are compared with path::extension() and also
// appended to asset paths when AssetFile looks for candidates.
const std::map<std::string, std::string>& TypesByExtension()
{
    static const std::map<std::string, std::string> types{
        {".json", "TextAsset"}, {".txt", "TextAsset"},    {".bytes", "TextAsset"}, {".png", "Texture2D"},
        {".wav", "AudioClip"},  {".tvideo", "VideoClip"}, {".prefab", "Prefab"}};
    return types;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
    {
        throw CourierException("cannot read \"" + file.string() + "\"");
    }
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Writes two lower-case digits per byte, zero-padded, so the 32-byte digest gives 64 characters
// and a byte of 10 becomes "0a".
std::string Sha256Hex(const std::vector<std::uint8_t>& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

// The asset's file: the one "files" names, else <path> with the one extension that exists, or
// its picture, tone or video description; a file and a description of one asset are refused,
// since either could be meant.
std::filesystem::path AssetFile(const std::filesystem::path& folder, const BundleSource& bundle,
                                const std::string& path)
{
    // A file named in "files" wins without any search. Its existence is not tested here; reading
    // it later reports a missing one. It may also be a description, since BuildSource tests the
    // returned path for that.
    if (auto named = bundle.files.find(path); named != bundle.files.end())
    {
        return folder / named->second;
    }
    std::optional<std::filesystem::path> file;
    for (const auto& [extension, type] : TypesByExtension())
    {
        auto candidate = folder / (path + extension);
        if (!file && std::filesystem::is_regular_file(candidate))
        {
            file = candidate;
        }
    }
    // Runs after the plain extensions, so file may already hold a match. Because a hit is stored
    // in the same variable, two descriptions of one asset, such as logo.picture.json beside
    // logo.tone.json, are refused just like logo.png beside logo.picture.json.
    for (auto suffix : AssetGenerator::Suffixes)
    {
        auto candidate = folder / (path + std::string(suffix));
        if (std::filesystem::is_regular_file(candidate))
        {
            if (file)
            {
                throw CourierException(fmt::format("source \"{}\": asset \"{}\" has both \"{}\" and \"{}\"",
                                                   folder.filename().string(), path,
                                                   file->filename().string(), candidate.filename().string()));
            }
            file = candidate;
        }
    }
    if (!file)
    {
        throw CourierException(
            fmt::format("source \"{}\": no file for asset \"{}\"", folder.filename().string(), path));
    }
    return *file;
}

// A missing key gives an empty list. An entry that is not a string throws a JSON exception, which
// BuildSource turns into a CourierException naming the source.
std::vector<std::string> Strings(const nlohmann::json& node, const char* key)
{
    std::vector<std::string> values;
    if (node.contains(key))
    {
        for (const auto& value : node.at(key))
        {
            values.push_back(value.get<std::string>());
        }
    }
    return values;
}

// Every dependency of the bundle, direct or not, depth first in the order given, each once.
void Collect(const std::string& name, const std::map<std::string, const BundleSource*>& bundles,
             std::set<std::string>& visiting, std::vector<std::string>& out, const std::string& alias)
{
    // The set visiting holds the bundles on the current path from the root, not all bundles seen,
    // so meeting a name again here means a cycle. Since each name is erased on the way out, two
    // bundles may share a dependency without being taken for one.
    if (!visiting.insert(name).second)
    {
        throw CourierException(fmt::format("source \"{}\": bundle \"{}\" depends on itself", alias, name));
    }
    for (const auto& dependency : bundles.at(name)->dependencies)
    {
        if (!bundles.contains(dependency))
        {
            throw CourierException(fmt::format(
                "source \"{}\": bundle \"{}\" depends on \"{}\", which it lacks", alias, name, dependency));
        }
        // The recursion comes before the push, so a dependency follows its own dependencies in the
        // list. If stages needs ui and common, and ui needs common, the result for stages is
        // common, ui: common is added inside ui, and the second visit finds it already listed.
        Collect(dependency, bundles, visiting, out, alias);
        if (std::find(out.begin(), out.end(), dependency) == out.end())
        {
            out.push_back(dependency);
        }
    }
    visiting.erase(name);
}

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    StoreFile::WriteAtomically(file, bytes);
}

std::string LastComponent(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Generates the asset from its description file and counts it in the source's result.
AssetGenerator::Generated Generate(const std::string& asset, const std::filesystem::path& file,
                                   ContentBuilder::BuiltSource& result)
{
    try
    {
        auto generated = AssetGenerator::Generate(asset, file);
        switch (generated.kind)
        {
        case AssetGenerator::Kind::Picture:
            ++result.generatedPictures;
            break;
        case AssetGenerator::Kind::Sound:
            ++result.generatedSounds;
            break;
        case AssetGenerator::Kind::Video:
            ++result.generatedVideos;
            break;
        }
        return generated;
    }
    catch (const CourierException& e)
    {
        // The generator knows the asset but not the source, so the alias is put in front of its
        // message here.
        throw CourierException(fmt::format("source \"{}\": {}", result.alias, e.what()));
    }
}
} // namespace

ContentBuilder::ContentBuilder(Options options, std::shared_ptr<IBundleCryptable> crypt)
    : _options(std::move(options)), _crypt(std::move(crypt))
{
}

std::vector<ContentBuilder::BuiltSource>
ContentBuilder::Build(const std::function<void(const BuiltSource&)>& onBuilt) const
{
    if (!std::filesystem::is_directory(_options.source))
    {
        throw CourierException("content sources \"" + _options.source.string() + "\" are not a folder");
    }
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(_options.source))
    {
        if (entry.is_directory() && std::filesystem::is_regular_file(entry.path() / "bundles.json"))
        {
            folders.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting makes the order of building, of the
    // callbacks and of the results repeatable.
    std::sort(folders.begin(), folders.end());
    std::vector<BuiltSource> built;
    for (const auto& folder : folders)
    {
        built.push_back(BuildSource(folder));
        // Called as soon as a source is finished and before the next begins, so the sources built
        // before a failure have already been reported and written when the exception leaves Build.
        if (onBuilt)
        {
            onBuilt(built.back());
        }
    }
    return built;
}

// Builds one folder and returns its counts. The alias is the folder's name. For bundled sources
// the whole description is read and all bundle names are checked before the first file is written;
// problems with dependencies or assets surface during packing, when earlier bundles may already be
// in the output.
ContentBuilder::BuiltSource ContentBuilder::BuildSource(const std::filesystem::path& folder) const
{
    auto alias = folder.filename().string();
    auto descriptionBytes = ReadFile(folder / "bundles.json");
    auto description =
        nlohmann::json::parse(descriptionBytes.begin(), descriptionBytes.end(), nullptr, false);
    // Invalid JSON arrives here as a discarded value, which is not an object either, so one test
    // covers both cases.
    if (!description.is_object())
    {
        throw CourierException(fmt::format("source \"{}\": bundles.json is not a JSON object", alias));
    }
    BuiltSource result{alias, description.value("kind", std::string()), {}};
    if (result.kind == "builtin")
    {
        result.folder = _options.output / "package" / "Resources" / alias;
        // Output paths used so far, relative to the result folder. With logo.png and
        // logo.picture.json side by side both lead to logo.png, and whichever the iteration meets
        // second is refused before it can overwrite the first.
        std::set<std::filesystem::path> written;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            // The name is compared at any depth, so a bundles.json in a subfolder is left out as
            // well.
            if (entry.is_regular_file() && entry.path().filename() != "bundles.json")
            {
                auto relative = std::filesystem::relative(entry.path(), folder);
                auto bytes = std::vector<std::uint8_t>();
                if (AssetGenerator::KindOf(entry.path()))
                {
                    // The relative path keeps its folders: icons/logo.picture.json becomes the
                    // asset icons/logo and is written as icons/logo.png.
                    auto asset = AssetGenerator::WithoutSuffix(relative.generic_string());
                    auto generated = Generate(asset, entry.path(), result);
                    relative = asset + generated.extension;
                    bytes = std::move(generated.bytes);
                }
                else
                {
                    bytes = ReadFile(entry.path());
                }
                if (!written.insert(relative).second)
                {
                    throw CourierException(fmt::format("source \"{}\": \"{}\" is both a file and generated",
                                                       alias, relative.generic_string()));
                }
                WriteFile(result.folder / relative, bytes);
                ++result.assets;
                result.bytes += bytes.size();
            }
        }
        return result;
    }
    // A missing "kind" was read as an empty string and is refused here too.
    if (result.kind != "packaged" && result.kind != "remote")
    {
        throw CourierException(
            fmt::format("source \"{}\": \"kind\" is not builtin, packaged or remote", alias));
    }
    result.folder = result.kind == "packaged" ? _options.output / "package" / alias
                                              : _options.output / "resources" / _options.distribution /
                                                    _options.buildHash / _options.platform / alias;
    // Governs the bundles alone; the manifest below is encrypted whatever this says.
    bool crypted = description.value("crypted", true);

    std::vector<BundleSource> bundles;
    try
    {
        for (const auto& node : description.at("bundles"))
        {
            BundleSource bundle{node.at("name").get<std::string>(),
                                Strings(node, "assets"),
                                {},
                                Strings(node, "scenes"),
                                Strings(node, "dependencies")};
            if (node.contains("files"))
            {
                for (const auto& [path, file] : node.at("files").items())
                {
                    bundle.files[path] = file.get<std::string>();
                }
            }
            bundles.push_back(std::move(bundle));
        }
    }
    catch (const nlohmann::json::exception& e)
    {
        throw CourierException(fmt::format("source \"{}\": bundles.json: {}", alias, e.what()));
    }
    // Points into bundles, which must not grow or be reordered from here on, or the pointers would
    // dangle.
    std::map<std::string, const BundleSource*> byName;
    for (const auto& bundle : bundles)
    {
        // Called for its check of the name; the path is resolved again when the bundle is written.
        // Doing it for all names up front stops a bad one before any output exists.
        StoreFile::Resolve(result.folder, bundle.name);
        if (!byName.emplace(bundle.name, &bundle).second)
        {
            throw CourierException(
                fmt::format("source \"{}\": bundle \"{}\" is listed twice", alias, bundle.name));
        }
    }

    std::vector<ContentHeader> contents;
    std::vector<AssetBundleHeader> headers;
    std::map<std::string, std::vector<std::string>> dependencies;
    for (const auto& bundle : bundles)
    {
        std::set<std::string> visiting;
        // Indexing creates the entry even when nothing is collected, so a bundle without
        // dependencies still appears in the manifest, with an empty list.
        Collect(bundle.name, byName, visiting, dependencies[bundle.name], alias);
        Engine::AssetBundleWriter writer;
        // Set by generated clips and by ready-made .tvideo files alike; one clip is enough to
        // leave the whole bundle unencrypted.
        bool holdsVideo = false;
        for (const auto& path : bundle.assets)
        {
            auto file = AssetFile(folder, bundle, path);
            if (AssetGenerator::KindOf(file))
            {
                auto generated = Generate(path, file, result);
                holdsVideo = holdsVideo || generated.kind == AssetGenerator::Kind::Video;
                // Inside the bundle an object goes by the last part of its path, while the catalog
                // keeps the full path: Json/stage_01 is stored as stage_01 and listed as
                // Json/stage_01.
                writer.AddObject(LastComponent(path), generated.typeName, std::move(generated.bytes));
                contents.emplace_back(path, bundle.name);
                ++result.assets;
                continue;
            }
            auto type = TypesByExtension().find(file.extension().string());
            // Reached through "files", which may name a file with any extension; a file found by
            // searching has one from the table.
            if (type == TypesByExtension().end())
            {
                throw CourierException(
                    fmt::format("source \"{}\": \"{}\" has no known asset extension", alias, file.string()));
            }
            holdsVideo = holdsVideo || type->second == "VideoClip";
            writer.AddObject(LastComponent(path), type->second, ReadFile(file));
            contents.emplace_back(path, bundle.name);
            ++result.assets;
        }
        for (const auto& scene : bundle.scenes)
        {
            writer.AddScene(scene);
            contents.emplace_back(scene, bundle.name);
        }
        auto bytes = writer.Write();
        // Encryption changes bytes in place and must come before the write and the header, because
        // the catalog's hash and size describe the file as stored, not its plain content.
        if (crypted && !holdsVideo)
        {
            _crypt->Encrypt(bytes, 0, bytes.size(), 0);
        }
        WriteFile(StoreFile::Resolve(result.folder, bundle.name), bytes);
        headers.emplace_back(bundle.name, Sha256Hex(bytes), static_cast<std::uint32_t>(bytes.size()),
                             !bundle.scenes.empty());
        ++result.bundles;
        result.bytes += bytes.size();
    }

    // The manifest is itself packed as a bundle with a single object. It gets no header, so the
    // catalog does not list it. The dependencies come from a sorted map, which keeps their order
    // stable between builds.
    Engine::AssetBundleWriter manifestWriter;
    auto manifestText = Engine::AssetBundleManifest(dependencies).ToJson().dump();
    manifestWriter.AddObject(Engine::AssetBundleManifest::ObjectName, "AssetBundleManifest",
                             {manifestText.begin(), manifestText.end()});
    auto manifest = manifestWriter.Write();
    _crypt->Encrypt(manifest, 0, manifest.size(), 0);
    WriteFile(StoreFile::Resolve(result.folder, _options.manifestName), manifest);
    // Written last, so a build that fails earlier does not leave a new catalog referring to
    // bundles that were never written.
    WriteFile(StoreFile::Resolve(result.folder, _options.catalogName),
              ContentCatalog(contents, headers).ToFile(*_crypt));
    return result;
}

} // namespace Courier
