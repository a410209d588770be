#pragma once

#include "delivery/Catalog/AssetBundleUpdateProgress.h"
#include "delivery/Catalog/BundleAssetDifferenceAggregate.h"

#include "engine/Streams/Observable.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"

#include <optional>

namespace Courier
{

// The update operations over every downloaded source of an agent.
class IBundleStore
{
public:
    virtual ~IBundleStore() = default;
    virtual Engine::Task<BundleAssetDifferenceAggregate>
    FetchUpdateDifference(Engine::CancellationToken cancellationToken) = 0;
    // Empty when the difference's source is not one of the store's.
    virtual std::optional<Engine::Observable<AssetBundleUpdateProgress>>
    UpdateStore(const BundleAssetDifference& diff) = 0;
    virtual Engine::Observable<AssetBundleUpdateProgress>
    UpdateStore(const BundleAssetDifferenceAggregate& differenceAggregate) = 0;
    virtual void DeleteStoredCache() = 0;
};

} // namespace Courier
