#include "delivery/Bundle/RemoteBundle.h"

#include "delivery/CourierException.h"
#include "delivery/Log/LoggerInstance.h"
#include "delivery/Store/StoreFile.h"
#include "delivery/Utility/PathUtility.h"

#include "engine/Files/Paths.h"
#include "engine/Files/Random.h"
#include "engine/Tasks/Spawn.h"
#include "engine/Tasks/WhenAll.h"
#include "engine/Web/WebRequest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace Courier
{

struct RemoteBundle::UpdateState
{
    Engine::Observer<AssetBundleUpdateProgress> observer;
    std::uint32_t completed = 0;
    std::uint32_t total = 0;

    void Report(std::uint32_t index) { observer.OnNext(AssetBundleUpdateProgress(index, total)); }
};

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
    CryptableBundle::Setup();
}

bool RemoteBundle::HasAsset(const std::string& path)
{
    return _isDownloadedBundle && CryptableBundle::HasAsset(path);
}

void RemoteBundle::DeleteBundle()
{
    std::error_code error;
    std::filesystem::remove_all(LocalRoot(), error);
    _isDownloadedBundle = false;
}

Engine::Task<std::vector<std::uint8_t>> RemoteBundle::GetAsync(std::string uri,
                                                               Engine::CancellationToken cancellationToken)
{
    auto request = Engine::WebRequest::Get(uri);
    try
    {
        co_await request.Send(cancellationToken);
        if (request.Result() != Engine::WebRequestResult::Success)
        {
            throw CourierException("Courier fail Get Request in RemoteBundle uri: " + uri +
                                   ", error : " + request.Error());
        }
    }
    catch (const Engine::OperationCanceledException& e)
    {
        LoggerInstance::Warning("Courier Cancel Get Request in RemoteBundle uri: " + uri +
                                ", msg : " + e.what());
        throw;
    }
    catch (const std::exception& e)
    {
        LoggerInstance::Error("Courier fail Get Request in RemoteBundle uri: " + uri +
                              ", error : " + e.what());
        throw;
    }
    auto bytes = request.Bytes();
    co_return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

Engine::Task<ContentCatalog>
RemoteBundle::FetchRemoteCatalogAsync(std::string cdnURI, std::string fileName,
                                      Engine::CancellationToken cancellationToken)
{
    auto uri = PathUtility::CombineAssetPath(cdnURI, fileName);
    auto bytes = co_await GetAsync(uri, cancellationToken);
    co_return ParseCatalog(std::move(bytes), *_remoteBundleContext->Crypt(), "uri:" + uri);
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
    auto catalog = ParseCatalog(std::move(bytes), *_remoteBundleContext->Crypt(), "catalogPath:" + path);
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
    auto remoteCatalog = co_await FetchRemoteCatalogAsync(remoteURI, fileName, cancellationToken);
    co_return BundleAssetDifference::Compare(remoteCatalog, local ? &*local : nullptr, self);
}

Engine::Observable<AssetBundleUpdateProgress> RemoteBundle::UpdateStore(const BundleAssetDifference& diff)
{
    std::weak_ptr<RemoteBundle> weak = shared_from_this();
    auto names = diff.DifferenceBundleNames();
    return Engine::Observable<AssetBundleUpdateProgress>(
        [weak, names](const Engine::Observer<AssetBundleUpdateProgress>& observer)
        {
            auto self = weak.lock();
            if (!self)
            {
                observer.OnError(std::make_exception_ptr(CourierException("Courier RemoteBundle is gone")));
                return Engine::Disposable();
            }
            Engine::CancellationTokenSource source;
            Engine::Spawn(self->RunUpdate(names, observer, source.Token()));
            return Engine::Disposable([source] { source.Cancel(); });
        });
}

Engine::Task<void> RemoteBundle::RunUpdate(std::vector<std::string> names,
                                           Engine::Observer<AssetBundleUpdateProgress> observer,
                                           Engine::CancellationToken token)
{
    auto self = shared_from_this();
    try
    {
        token.ThrowIfCancellationRequested();
        // Every name is checked before the first byte is written.
        for (const auto& name : names)
        {
            StoreFile::Resolve(LocalRoot(), name);
        }
        RemovePartialFiles();
        auto state = std::make_shared<UpdateState>(UpdateState{observer});
        auto n = static_cast<std::uint32_t>(names.size());
        state->total = n + 2;
        co_await SaveUpdatedRemoteAssets(names, state, token);
        token.ThrowIfCancellationRequested();
        co_await UpdateManifest();
        state->Report(n + 1);
        token.ThrowIfCancellationRequested();
        co_await UpdateContentCatalog();
        state->Report(n + 2);
        token.ThrowIfCancellationRequested();
    }
    catch (...)
    {
        observer.OnError(std::current_exception());
        co_return;
    }
    observer.OnCompleted();
}

Engine::Task<void> RemoteBundle::SaveUpdatedRemoteAssets(std::vector<std::string> updateAssetPaths,
                                                         std::shared_ptr<UpdateState> state,
                                                         Engine::CancellationToken cancellationToken)
{
    auto n = updateAssetPaths.size();
    if (n == 0)
    {
        co_return;
    }
    // n / 2 names per chunk: one chunk for 1 name, two for an even count, three for an odd one.
    auto chunkSize = n >= 2 ? n / 2 : 1;
    std::vector<Engine::Task<void>> workers;
    for (std::size_t start = 0; start < n; start += chunkSize)
    {
        auto end = std::min(n, start + chunkSize);
        workers.push_back(DownloadChunk({updateAssetPaths.begin() + static_cast<std::ptrdiff_t>(start),
                                         updateAssetPaths.begin() + static_cast<std::ptrdiff_t>(end)},
                                        state, cancellationToken));
    }
    co_await Engine::WhenAll(std::move(workers));
}

Engine::Task<void> RemoteBundle::DownloadChunk(std::vector<std::string> names,
                                               std::shared_ptr<UpdateState> state,
                                               Engine::CancellationToken cancellationToken)
{
    // A random order within the chunk: a fresh random key per name.
    std::vector<std::pair<int, std::string>> order;
    for (auto& name : names)
    {
        order.emplace_back(Engine::Random::Range(0, 1 << 30), std::move(name));
    }
    std::sort(order.begin(), order.end());
    for (const auto& [key, name] : order)
    {
        auto bytes = co_await GetAsync(PathUtility::CombineAssetPath(_remoteBundleContext->RemoteURI(), name),
                                       cancellationToken);
        StoreFile::WriteAtomically(StoreFile::Resolve(LocalRoot(), name), bytes);
        state->Report(++state->completed);
        cancellationToken.ThrowIfCancellationRequested();
    }
}

Engine::Task<void> RemoteBundle::UpdateFileFromGetRequest(std::string name)
{
    // No token: once started, the manifest or catalog download runs to its end.
    auto bytes =
        co_await GetAsync(PathUtility::CombineAssetPath(_remoteBundleContext->RemoteURI(), name), {});
    StoreFile::WriteAtomically(StoreFile::Resolve(LocalRoot(), name), bytes);
}

Engine::Task<void> RemoteBundle::UpdateManifest()
{
    return UpdateFileFromGetRequest(_remoteBundleContext->AssetBundleManifestBundleName());
}

Engine::Task<void> RemoteBundle::UpdateContentCatalog()
{
    return UpdateFileFromGetRequest(_remoteBundleContext->ContentCatalogFileName());
}

void RemoteBundle::RemovePartialFiles() const
{
    std::error_code error;
    if (!std::filesystem::is_directory(LocalRoot(), error))
    {
        return;
    }
    std::vector<std::filesystem::path> partial;
    for (auto it = std::filesystem::recursive_directory_iterator(LocalRoot(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_regular_file(error) && it->path().filename().string().ends_with(StoreFile::PartialSuffix))
        {
            partial.push_back(it->path());
        }
    }
    for (const auto& file : partial)
    {
        std::filesystem::remove(file, error);
    }
}

} // namespace Courier
