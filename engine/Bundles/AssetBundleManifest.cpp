/*
 * Turns the manifest's JSON into a sorted map from bundle name to dependency names, and back.
 * FromJson checks the shape at each level before it builds the object, so a malformed manifest
 * throws and yields no partial result. The queries return copies of what the map holds and do no
 * graph walk, so transitive dependencies must already be in the lists.
 */
#include "engine/Bundles/AssetBundleManifest.h"

#include <stdexcept>

namespace Engine
{

AssetBundleManifest::AssetBundleManifest(std::map<std::string, std::vector<std::string>> dependencies)
    : Object(ObjectName), _dependencies(std::move(dependencies))
{
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(const nlohmann::json& json)
{
    if (!json.is_object() || !json.contains("bundles") || !json["bundles"].is_object())
    {
        throw std::runtime_error("AssetBundleManifest: no \"bundles\" object");
    }
    std::map<std::string, std::vector<std::string>> dependencies;
    for (const auto& [name, list] : json["bundles"].items())
    {
        if (!list.is_array())
        {
            throw std::runtime_error("AssetBundleManifest: the dependencies of \"" + name +
                                     "\" are not a list");
        }
        // Creates the key even when the list is empty, so "c": [] is still reported by
        // GetAllAssetBundles.
        auto& names = dependencies[name];
        for (const auto& dependency : list)
        {
            if (!dependency.is_string())
            {
                throw std::runtime_error("AssetBundleManifest: a dependency of \"" + name +
                                         "\" is not a name");
            }
            names.push_back(dependency.get<std::string>());
        }
    }
    return std::make_shared<AssetBundleManifest>(std::move(dependencies));
}

nlohmann::ordered_json AssetBundleManifest::ToJson() const
{
    nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
    for (const auto& [name, list] : _dependencies)
    {
        // The map iterates in name order and ordered_json keeps insertion order, so equal
        // manifests serialise alike.
        bundles[name] = list;
    }
    return {{"bundles", bundles}};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundleName) const
{
    auto found = _dependencies.find(bundleName);
    // An unlisted bundle and one listed without dependencies both give an empty list.
    return found == _dependencies.end() ? std::vector<std::string>{} : found->second;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const
{
    std::vector<std::string> names;
    for (const auto& [name, list] : _dependencies)
    {
        names.push_back(name);
    }
    return names;
}

} // namespace Engine
