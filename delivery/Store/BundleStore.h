#pragma once

#include "delivery/Bundle/IUpdatableBundle.h"
#include "delivery/Store/IBundleStore.h"

#include <memory>
#include <vector>

namespace Courier
{

// Applies the update operations to all downloaded sources at once, in the agent's source order.
// Main thread only.
class BundleStore final : public IBundleStore
{
public:
    explicit BundleStore(std::vector<std::shared_ptr<IUpdatableBundle>> updatableBundles)
        : _updatableBundles(std::move(updatableBundles))
    {
    }

    // Every source's difference, fetched at the same time; one failure fails the whole fetch.
    Engine::Task<BundleAssetDifferenceAggregate>
    FetchUpdateDifference(Engine::CancellationToken cancellationToken) override;
    // The update of the source that made the difference (by identity); empty, with the error
    // "Courier store update error,sourceBundle is null.", when it is none of the store's.
    std::optional<Engine::Observable<AssetBundleUpdateProgress>>
    UpdateStore(const BundleAssetDifference& diff) override;
    // All sources update at once; each file any of them completes reports (k, DifferenceCount).
    // One failure ends the stream and cancels the others.
    Engine::Observable<AssetBundleUpdateProgress>
    UpdateStore(const BundleAssetDifferenceAggregate& differenceAggregate) override;
    void DeleteStoredCache() override;

private:
    std::vector<std::shared_ptr<IUpdatableBundle>> _updatableBundles;
};

} // namespace Courier
