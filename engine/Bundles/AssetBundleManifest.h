#pragma once

#include "engine/Scenes/Object.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace Engine
{

// The dependency lists of a set of bundles, stored in a manifest bundle as its one object
// "AssetBundleManifest". JSON form: {"bundles": {"a": ["c", "d"], "b": ["c"], "c": []}}, each
// list holding every (transitive) dependency of the bundle. Main thread only.
class AssetBundleManifest final : public Object
{
public:
    static constexpr const char* ObjectName = "AssetBundleManifest";

    explicit AssetBundleManifest(std::map<std::string, std::vector<std::string>> dependencies);

    // Throws std::runtime_error when the JSON is not of the form above.
    static std::shared_ptr<AssetBundleManifest> FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;

    // Every dependency of the bundle, direct or not; empty for a bundle the manifest does not list.
    std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;
    std::vector<std::string> GetAllAssetBundles() const;

private:
    std::map<std::string, std::vector<std::string>> _dependencies;
};

} // namespace Engine
