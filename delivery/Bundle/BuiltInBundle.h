#pragma once

#include "delivery/Bundle/IBundleAsset.h"

#include <optional>
#include <string>

namespace Courier
{

// A source over the engine's built-in resources. Paths are RootAlias + "/" + the asset path,
// and must lie under a "Resources" folder. Releases do nothing: the engine owns built-in
// resources.
class BuiltInBundle final : public IBundleAsset
{
public:
    explicit BuiltInBundle(std::shared_ptr<IBundleAssetContext> context) : _context(std::move(context)) {}

    std::shared_ptr<IBundleAssetContext> Context() const override { return _context; }

    using IBundleAsset::LoadAsset;
    ObjectPtr LoadAsset(const std::string& path, Engine::TypeId type) override;
    Engine::Task<ObjectPtr> LoadAssetAsync(std::string path, Engine::TypeId type) override;
    std::vector<ObjectPtr> LoadAssets(const std::string& path, Engine::TypeId type) override;
    Engine::Task<std::vector<ObjectPtr>> LoadAssetsAsync(std::string path, Engine::TypeId type) override;
    void UnLoadAsset(const std::string&) override {}
    void UnLoadAllAsset() override {}

    // The text after the first "Resources" and one separator, or empty with the log line
    // "invalid path, must be under Resources directory. path : <path>".
    static std::optional<std::string> GetAssetPathInResources(const std::string& sourcePath);

private:
    std::optional<std::string> ResourcePath(const std::string& path) const;

    std::shared_ptr<IBundleAssetContext> _context;
};

} // namespace Courier
