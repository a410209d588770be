#include "delivery/Bundle/BuiltInBundle.h"

#include "delivery/Log/LoggerInstance.h"
#include "delivery/Utility/PathUtility.h"

#include "engine/Assets/Resources.h"

namespace Courier
{

std::optional<std::string> BuiltInBundle::GetAssetPathInResources(const std::string& sourcePath)
{
    constexpr std::string_view Folder = "Resources";
    auto at = sourcePath.find(Folder);
    if (at == std::string::npos)
    {
        LoggerInstance::Info("invalid path, must be under Resources directory. path : " + sourcePath);
        return std::nullopt;
    }
    auto start = at + Folder.size() + 1;
    return start < sourcePath.size() ? sourcePath.substr(start) : std::string();
}

std::optional<std::string> BuiltInBundle::ResourcePath(const std::string& path) const
{
    return GetAssetPathInResources(PathUtility::CombineAssetPath(RootAlias(), path));
}

BuiltInBundle::ObjectPtr BuiltInBundle::LoadAsset(const std::string& path, Engine::TypeId type)
{
    auto resourcePath = ResourcePath(path);
    if (!resourcePath)
    {
        return nullptr;
    }
    auto asset = Engine::Resources::Load(*resourcePath, type);
    if (!asset)
    {
        LoggerInstance::Info("asset not found path " + *resourcePath);
    }
    return asset;
}

Engine::Task<BuiltInBundle::ObjectPtr> BuiltInBundle::LoadAssetAsync(std::string path, Engine::TypeId type)
{
    auto resourcePath = ResourcePath(path);
    if (!resourcePath)
    {
        co_return nullptr;
    }
    auto asset = co_await Engine::Resources::LoadAsync(*resourcePath, type);
    if (!asset)
    {
        LoggerInstance::Info("asset not found path " + *resourcePath);
    }
    co_return asset;
}

std::vector<BuiltInBundle::ObjectPtr> BuiltInBundle::LoadAssets(const std::string& path, Engine::TypeId type)
{
    auto resourcePath = ResourcePath(path);
    if (!resourcePath)
    {
        return {};
    }
    auto assets = Engine::Resources::LoadAll(*resourcePath, type);
    if (assets.empty())
    {
        LoggerInstance::Info("asset not found path " + *resourcePath);
    }
    return assets;
}

Engine::Task<std::vector<BuiltInBundle::ObjectPtr>> BuiltInBundle::LoadAssetsAsync(std::string path,
                                                                                   Engine::TypeId type)
{
    co_return LoadAssets(path, type);
}

} // namespace Courier
