#include "delivery/Bundle/RemoteBundle.h"

#include "delivery/CourierException.h"
#include "delivery/Log/LoggerInstance.h"
#include "delivery/Store/ContentDownload.h"
#include "delivery/Store/StoreVersions.h"
#include "delivery/Store/VersionInstall.h"
#include "delivery/Utility/PathUtility.h"

#include "engine/Files/Paths.h"
#include "engine/Tasks/Spawn.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace Courier
{

RemoteBundle::RemoteBundle(std::shared_ptr<IRemoteBundleContext> context)
    : CryptableBundle(context, Engine::Paths::PersistentDataPath().string()),
      _remoteBundleContext(std::move(context))
{
}

void RemoteBundle::Setup()
{
    auto catalogPath =
        PathUtility::CombineAssetPath(LocalRoot(), _remoteBundleContext->ContentCatalogFileName());
    std::error_code error;
    _isDownloadedBundle = std::filesystem::is_regular_file(catalogPath, error);
    if (!_isDownloadedBundle)
    {
        LoggerInstance::Info("Courier skip RemoteBundle Setup, ContentCatalog download yet. bundle alias :" +
                             RootAlias() + " / catalog path : " + catalogPath);
        return;
    }
    try
    {
        CryptableBundle::Setup();
    }
    catch (const std::exception& e)
    {
        _isDownloadedBundle = false;
        LoggerInstance::Error("Courier RemoteBundle " + RootAlias() +
                              " is not set up and counts as not downloaded: " + e.what());
    }
}

bool RemoteBundle::HasAsset(const std::string& path)
{
    return _isDownloadedBundle && CryptableBundle::HasAsset(path);
}

void RemoteBundle::DeleteBundle()
{
    StoreVersions(LocalRoot()).Delete();
    _isDownloadedBundle = false;
}

Engine::Task<std::optional<ContentCatalog>>
RemoteBundle::FetchLocalCatalogAsync(std::string storagePath, std::string fileName,
                                     Engine::CancellationToken cancellationToken)
{
    auto path = PathUtility::CombineAssetPath(storagePath, fileName);
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        co_return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    cancellationToken.ThrowIfCancellationRequested();
    std::optional<ContentCatalog> catalog;
    try
    {
        catalog = ParseCatalog(std::move(bytes), *_remoteBundleContext, "catalogPath:" + path);
    }
    catch (const CourierException& e)
    {
        LoggerInstance::Warning(std::string(e.what()) + "; the source is installed again whole");
    }
    cancellationToken.ThrowIfCancellationRequested();
    co_return catalog;
}

Engine::Task<BundleAssetDifference>
RemoteBundle::FetchUpdateDifference(Engine::CancellationToken cancellationToken)
{
    auto self = shared_from_this();
    if (!_remoteBundleContext->Compare()->HasVersionDifference())
    {
        co_return BundleAssetDifference(self);
    }
    auto fileName = _remoteBundleContext->ContentCatalogFileName();
    auto remoteURI = _remoteBundleContext->RemoteURI();
    LoggerInstance::Info(
        "Courier update diff remoteURI :" + PathUtility::CombineAssetPath(remoteURI, fileName) +
        " / localPath " + PathUtility::CombineAssetPath(LocalRoot(), fileName));
    // The local catalog is a file read that completes at once; then the remote one is fetched.
    auto local = co_await FetchLocalCatalogAsync(LocalRoot(), fileName, cancellationToken);
    auto remote = co_await ContentDownload::FetchCatalog(*_remoteBundleContext, cancellationToken);
    auto difference = BundleAssetDifference::Compare(remote->catalog, local ? &*local : nullptr, self);
    difference.SetRemoteCatalog(std::move(remote));
    co_return difference;
}

Engine::Observable<AssetBundleUpdateProgress> RemoteBundle::UpdateStore(const BundleAssetDifference& diff)
{
    std::weak_ptr<RemoteBundle> weak = shared_from_this();
    return Engine::Observable<AssetBundleUpdateProgress>(
        [weak, diff](const Engine::Observer<AssetBundleUpdateProgress>& observer)
        {
            auto self = weak.lock();
            if (!self)
            {
                observer.OnError(std::make_exception_ptr(CourierException("Courier RemoteBundle is gone")));
                return Engine::Disposable();
            }
            Engine::CancellationTokenSource source;
            auto install = std::make_shared<VersionInstall>(self->_remoteBundleContext, self->LocalRoot(),
                                                            diff, observer);
            Engine::Spawn(
                [](std::shared_ptr<VersionInstall> install,
                   Engine::Observer<AssetBundleUpdateProgress> observer,
                   Engine::CancellationToken token) -> Engine::Task<void>
                {
                    try
                    {
                        co_await install->Run(token);
                    }
                    catch (...)
                    {
                        observer.OnError(std::current_exception());
                        co_return;
                    }
                    observer.OnCompleted();
                }(install, observer, source.Token()));
            return Engine::Disposable([source] { source.Cancel(); });
        });
}

} // namespace Courier
