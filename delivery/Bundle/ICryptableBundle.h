#pragma once

#include "delivery/Bundle/IBundleAsset.h"

#include <string>

namespace Courier
{

// A source of bundles described by a catalog and a manifest (packaged or downloaded).
class ICryptableBundle : public IBundleAsset
{
public:
    // Whether the catalog lists the path.
    virtual bool HasAsset(const std::string& path) = 0;
    // Opens the bundle of a scene (with its dependencies) so that the scene can be loaded by name.
    virtual void LoadSceneAsset(const std::string& path) = 0;
    virtual Engine::Task<void> LoadSceneAssetAsync(std::string path) = 0;
    virtual void Setup() = 0;
    virtual void Shutdown() = 0;
};

} // namespace Courier
