#pragma once

#include "delivery/Catalog/AssetBundleUpdateProgress.h"
#include "delivery/Catalog/BundleAssetDifference.h"

#include "engine/Streams/Observable.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"

#include <string>

namespace Courier
{

// A source whose content can be compared with a server's and updated from it.
class IUpdatableBundle
{
public:
    virtual ~IUpdatableBundle() = default;
    virtual std::string RootAlias() const = 0;
    virtual Engine::Task<BundleAssetDifference>
    FetchUpdateDifference(Engine::CancellationToken cancellationToken) = 0;
    // A cold stream: each subscription runs the update; disposing it cancels the update.
    virtual Engine::Observable<AssetBundleUpdateProgress> UpdateStore(const BundleAssetDifference& diff) = 0;
    virtual void DeleteBundle() = 0;
    virtual void ShutdownForUpdate() = 0;
};

} // namespace Courier
