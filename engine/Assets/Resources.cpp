#include "engine/Assets/Resources.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Paths.h"
#include "engine/Assets/TextAsset.h"
#include "engine/Tasks/Waits.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

namespace Engine
{

namespace
{
constexpr std::array<std::string_view, 7> TextExtensions{".txt", ".json", ".bytes", ".csv",
                                                         ".xml", ".yaml", ".yml"};

// What the loader holds for one frame loop.
struct ResourceStore
{
    explicit ResourceStore(FrameLoop&) {}
    std::map<std::string, std::shared_ptr<Prefab>, std::less<>> prefabs;
    std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts;
};

ResourceStore& Store()
{
    return FrameLoop::Current().Service<ResourceStore>();
}

// The path in normal form ("a//b/./c" -> "a/b/c"), or nothing when it would leave the root.
std::optional<std::string> Normalize(std::string_view path)
{
    auto normal = std::filesystem::path(path).lexically_normal();
    if (normal.has_root_path() || (!normal.empty() && *normal.begin() == ".."))
    {
        return std::nullopt;
    }
    auto text = normal.generic_string();
    if (text == ".")
    {
        text.clear();
    }
    while (!text.empty() && text.back() == '/')
    {
        text.pop_back();
    }
    return text;
}

bool IsTextFile(const std::filesystem::path& file)
{
    auto extension = file.extension().string();
    return std::find(TextExtensions.begin(), TextExtensions.end(), extension) != TextExtensions.end();
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error(fmt::format("Resources: cannot read {}", file.string()));
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<TextAsset> LoadText(const std::string& path)
{
    auto& texts = Store().texts;
    if (auto cached = texts.find(path); cached != texts.end())
    {
        return cached->second;
    }
    if (path.empty())
    {
        return nullptr;
    }
    const auto root = Resources::RootPath();
    for (auto extension : TextExtensions)
    {
        auto file = root / (path + std::string(extension));
        if (std::filesystem::is_regular_file(file))
        {
            auto asset =
                std::make_shared<TextAsset>(std::filesystem::path(path).filename().string(), ReadFile(file));
            texts.emplace(path, asset);
            return asset;
        }
    }
    return nullptr;
}

// Logical paths of the text files under the folder, ordered and without repeats.
std::vector<std::string> TextPathsUnder(const std::string& folder)
{
    const auto root = Resources::RootPath();
    const auto start = folder.empty() ? root : root / folder;
    std::vector<std::string> paths;
    std::error_code error;
    if (!std::filesystem::is_directory(start, error))
    {
        return paths;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(start, error))
    {
        if (entry.is_regular_file() && IsTextFile(entry.path()))
        {
            auto relative = entry.path().lexically_relative(root);
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}
} // namespace

std::filesystem::path Resources::RootPath()
{
    return Paths::PackagePath() / RootFolder;
}

void Resources::RegisterPrefab(std::string path, PrefabBuilder builder)
{
    auto normal = Normalize(path);
    if (!normal || normal->empty())
    {
        throw std::logic_error(fmt::format("Resources: \"{}\" is not a path inside the resource root", path));
    }
    auto& prefabs = Store().prefabs;
    if (prefabs.contains(*normal))
    {
        throw std::logic_error(
            fmt::format("Resources: a template is already registered under \"{}\"", *normal));
    }
    auto name = std::filesystem::path(*normal).filename().string();
    prefabs.emplace(*normal, std::make_shared<Prefab>(std::move(name), std::move(builder)));
}

std::shared_ptr<Object> Resources::Load(std::string_view path, TypeId type)
{
    auto normal = Normalize(path);
    if (!normal)
    {
        return nullptr;
    }
    if (type == TypeId::Of<TextAsset>())
    {
        return LoadText(*normal);
    }
    if (type == TypeId::Of<Prefab>())
    {
        auto& prefabs = Store().prefabs;
        auto found = prefabs.find(*normal);
        return found == prefabs.end() ? nullptr : found->second;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Object>> Resources::LoadAll(std::string_view folder, TypeId type)
{
    std::vector<std::shared_ptr<Object>> assets;
    auto normal = Normalize(folder);
    if (!normal)
    {
        return assets;
    }
    if (type == TypeId::Of<TextAsset>())
    {
        for (const auto& path : TextPathsUnder(*normal))
        {
            if (auto asset = LoadText(path))
            {
                assets.push_back(std::move(asset));
            }
        }
    }
    else if (type == TypeId::Of<Prefab>())
    {
        const auto prefix = normal->empty() ? std::string() : *normal + "/";
        for (const auto& [path, prefab] : Store().prefabs)
        {
            if (path.starts_with(prefix))
            {
                assets.push_back(prefab);
            }
        }
    }
    return assets;
}

Task<std::shared_ptr<Object>> Resources::LoadAsync(std::string path, TypeId type)
{
    co_await NextFrame();
    co_return Load(path, type);
}

void Resources::UnloadAsset(Asset& asset)
{
    // The cache may hold the last reference.
    auto keep = asset.shared_from_this();
    std::erase_if(Store().texts, [&](const auto& entry) { return entry.second.get() == &asset; });
    Destroy(asset);
}

std::size_t Resources::UnloadUnusedAssets()
{
    auto unused = [](const auto& entry) { return entry.second.use_count() == 1; };
    auto& texts = Store().texts;
    std::size_t released = 0;
    for (auto it = texts.begin(); it != texts.end();)
    {
        if (unused(*it))
        {
            Destroy(*it->second);
            it = texts.erase(it);
            ++released;
        }
        else
        {
            ++it;
        }
    }
    return released;
}

} // namespace Engine
