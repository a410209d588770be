#include "delivery/Store/BundleStore.h"

#include "delivery/Log/LoggerInstance.h"

#include "engine/Tasks/WhenAll.h"

namespace Courier
{

Engine::Task<BundleAssetDifferenceAggregate>
BundleStore::FetchUpdateDifference(Engine::CancellationToken cancellationToken)
{
    std::vector<Engine::Task<BundleAssetDifference>> fetches;
    for (const auto& source : _updatableBundles)
    {
        fetches.push_back(source->FetchUpdateDifference(cancellationToken));
    }
    co_return BundleAssetDifferenceAggregate(co_await Engine::WhenAll(std::move(fetches)));
}

std::optional<Engine::Observable<AssetBundleUpdateProgress>>
BundleStore::UpdateStore(const BundleAssetDifference& diff)
{
    for (const auto& source : _updatableBundles)
    {
        if (source == diff.SourceBundle())
        {
            return source->UpdateStore(diff);
        }
    }
    LoggerInstance::Error("Courier store update error,sourceBundle is null.");
    return std::nullopt;
}

Engine::Observable<AssetBundleUpdateProgress>
BundleStore::UpdateStore(const BundleAssetDifferenceAggregate& differenceAggregate)
{
    auto total = static_cast<std::uint32_t>(differenceAggregate.DifferenceCount());
    std::optional<Engine::Observable<AssetBundleUpdateProgress>> merged;
    for (const auto& difference : differenceAggregate.Differences())
    {
        if (auto stream = UpdateStore(difference))
        {
            merged = merged ? merged->Merge(*stream) : *stream;
        }
    }
    auto all = merged.value_or(Engine::Observable<AssetBundleUpdateProgress>::Empty());
    return Engine::Observable<AssetBundleUpdateProgress>(
        [all, total](const Engine::Observer<AssetBundleUpdateProgress>& observer)
        {
            auto completed = std::make_shared<std::uint32_t>(0);
            return all.Subscribe(Engine::Observer<AssetBundleUpdateProgress>(
                [observer, completed, total](const AssetBundleUpdateProgress&)
                { observer.OnNext(AssetBundleUpdateProgress(++*completed, total)); },
                [observer](std::exception_ptr error) { observer.OnError(error); },
                [observer] { observer.OnCompleted(); }));
        });
}

void BundleStore::DeleteStoredCache()
{
    for (const auto& source : _updatableBundles)
    {
        source->DeleteBundle();
    }
}

} // namespace Courier
