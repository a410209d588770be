/*
 * Drives an update from the catalog to the installed folder. Run gets the catalog, prepares a
 * folder, lets Downloads link what can be kept and queue the rest, and starts workers that empty
 * the queue through Fetch; then it checks the manifest, writes the catalog and switches. The
 * workers share the queue, _firstFailure and the progress count without a lock, which is sound
 * only while they run on one thread. A worker stores its exception instead of throwing it, and Run
 * rethrows it once the workers have ended. These members are not reset, so one object serves one
 * Run.
 */
#include "delivery/Store/VersionInstall.h"

#include "delivery/Bundle/CryptableBundle.h"
#include "delivery/Crypt/BundleCryptStream.h"
#include "delivery/Store/ContentDownload.h"
#include "delivery/Store/DownloadedFile.h"
#include "delivery/Store/StoreFile.h"
#include "delivery/Utility/OutsideText.h"
#include "delivery/Utility/PathUtility.h"

#include "engine/Tasks/WhenAll.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace Courier
{

VersionInstall::VersionInstall(std::shared_ptr<IRemoteBundleContext> context, std::filesystem::path root,
                               BundleAssetDifference difference,
                               Engine::Observer<AssetBundleUpdateProgress> observer)
    : _context(std::move(context)), _versions(std::move(root)), _difference(std::move(difference)),
      _observer(std::move(observer))
{
}

std::string VersionInstall::Uri(const std::string& name) const
{
    return PathUtility::CombineAssetPath(_context->RemoteURI(), name);
}

CourierException VersionInstall::Failure(const std::string& what) const
{
    return CourierException(
        fmt::format("Courier update of source {} failed: {}", _context->RootAlias(), what));
}

void VersionInstall::Report()
{
    _observer.OnNext(AssetBundleUpdateProgress(++_completed, _total));
}

Engine::Task<std::shared_ptr<const FetchedCatalog>> VersionInstall::Catalog(Engine::CancellationToken token)
{
    // A catalog fetched anew could differ from the one the difference was computed from.
    if (_difference.RemoteCatalog())
    {
        co_return _difference.RemoteCatalog();
    }
    co_return co_await ContentDownload::FetchCatalog(*_context, token);
}

std::vector<VersionInstall::Download> VersionInstall::Downloads(const ContentCatalog& catalog) const
{
    const auto& names = _difference.DifferenceBundleNames();
    std::set<std::string> changed(names.begin(), names.end());
    auto current = _versions.Current();
    // A plain folder was written before downloads were verified: what it keeps is checked again.
    bool verified = current && *current != _versions.Root();
    std::vector<Download> downloads;
    std::set<std::string> listed;
    for (const auto& header : catalog.AssetBundleHeaders())
    {
        listed.insert(header.AssetBundleName());
        Download download{header.AssetBundleName(), header.Size(), header.Hash(),
                          changed.contains(header.AssetBundleName())};
        // With nothing installed there is nothing to link, so every bundle of the catalog is
        // queued, changed or not.
        if (download.reports || !current)
        {
            downloads.push_back(std::move(download));
            continue;
        }
        // An unchanged bundle is linked from the installed version when its file is whole.
        auto kept = StoreFile::Resolve(*current, header.AssetBundleName());
        auto target = StoreFile::Resolve(_folder, header.AssetBundleName());
        std::error_code error;
        bool whole = std::filesystem::file_size(kept, error) == header.Size() && !error;
        if (whole && !verified)
        {
            // The old file is fed through a DownloadedFile aimed at the target; when it verifies,
            // the continue skips the link step and the bundle is not queued.
            DownloadedFile check(target, DownloadedFile::Expected{header.Size(), header.Hash()});
            std::ifstream in(kept, std::ios::binary);
            std::vector<std::uint8_t> block(1 << 16);
            // The last read usually comes up short and sets the fail state, so gcount tells
            // whether bytes remain to be passed on.
            while (
                in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size())) ||
                in.gcount() > 0)
            {
                check.Write({block.data(), static_cast<std::size_t>(in.gcount())});
            }
            try
            {
                check.Verify();
                continue;
            }
            catch (const CourierException&)
            {
                whole = false;
            }
        }
        if (whole)
        {
            std::filesystem::create_directories(target.parent_path(), error);
            // Both versions then share one file on disk: removing the old folder leaves the data
            // there, but writing to either name in place would change both.
            std::filesystem::create_hard_link(kept, target, error);
            if (error)
            {
                // Used when the hard link is refused; if the copy fails too, error stays set and
                // the bundle is downloaded.
                std::filesystem::copy_file(kept, target, error);
            }
        }
        if (!whole || error)
        {
            downloads.push_back(std::move(download));
        }
    }
    for (const auto& name : names)
    {
        if (!listed.contains(name))
        {
            throw Failure(fmt::format("bundle {} of the difference is not in the catalog at {}",
                                      OutsideText::Quoted(name), Uri(_context->ContentCatalogFileName())));
        }
    }
    // Taken from the back: the largest first, so the downloads in flight end close together, and
    // the manifest last.
    std::sort(downloads.begin(), downloads.end(),
              [](const Download& a, const Download& b) { return a.size < b.size; });
    // Sizes 40, 5 and 90 end up as manifest, 5, 40, 90; pop_back then hands out 90, 40, 5 and the
    // manifest.
    downloads.insert(downloads.begin(),
                     Download{_context->AssetBundleManifestBundleName(), std::nullopt, {}});
    return downloads;
}

// download is a reference held across suspensions, so the caller must keep it alive until the task
// ends; Worker does so by awaiting the task.
Engine::Task<void> VersionInstall::Fetch(const Download& download, std::shared_ptr<HashedFileWriter> writer,
                                         Engine::CancellationToken token)
{
    auto uri = Uri(download.name);
    auto file = std::make_shared<DownloadedFile>(
        StoreFile::Resolve(_folder, download.name),
        download.size ? std::optional(DownloadedFile::Expected{*download.size, download.sha256Hex})
                      : std::nullopt,
        std::move(writer));
    auto verify = [&]
    {
        try
        {
            file->Verify();
        }
        catch (const CourierException& e)
        {
            throw Failure(fmt::format("{} {} from {} {}", download.size ? "bundle" : "manifest",
                                      OutsideText::Quoted(download.name), uri, e.what()));
        }
    };
    try
    {
        co_await ContentDownload::GetInto(*_context, uri, file, token);
    }
    catch (const CourierException&)
    {
        // When the file itself refused the content, verify throws the message that names the
        // bundle; otherwise the transfer's own exception goes on.
        if (file->Refused())
        {
            verify();
        }
        throw;
    }
    verify();
    if (download.reports)
    {
        Report();
    }
}

Engine::Task<void> VersionInstall::Worker(std::shared_ptr<std::vector<Download>> queue,
                                          Engine::CancellationTokenSource failed)
{
    auto self = shared_from_this();
    // One writer thread for each download in flight, kept from one file to the next.
    auto writer = std::make_shared<HashedFileWriter>();
    while (!queue->empty() && !failed.IsCancellationRequested())
    {
        // No co_await lies between the empty test and pop_back, so two workers cannot take the
        // same entry.
        auto download = std::move(queue->back());
        queue->pop_back();
        try
        {
            co_await Fetch(download, writer, failed.Token());
        }
        catch (...)
        {
            // Set before Cancel, so the cancellation exceptions this causes in other workers do
            // not replace the cause.
            if (!_firstFailure)
            {
                _firstFailure = std::current_exception();
            }
            failed.Cancel();
            co_return;
        }
    }
}

void VersionInstall::CheckManifest() const
{
    auto name = _context->AssetBundleManifestBundleName();
    std::shared_ptr<Engine::AssetBundleManifest> manifest;
    // Stands when ReadManifest returns null without throwing.
    std::string reason = "it holds no manifest";
    try
    {
        manifest = CryptableBundle::ReadManifest(
            BundleCryptStream::FromFile(StoreFile::Resolve(_folder, name).string(), _context->Crypt()), name);
    }
    catch (const std::exception& e)
    {
        reason = e.what();
    }
    if (!manifest)
    {
        throw Failure(fmt::format("manifest {} from {} does not open: {}", OutsideText::Quoted(name),
                                  Uri(name), reason));
    }
}

Engine::Task<void> VersionInstall::Run(Engine::CancellationToken token)
{
    auto self = shared_from_this();
    token.ThrowIfCancellationRequested();
    // Awaited before Prepare, so a failed fetch ends the update before any version folder is
    // removed or made.
    auto fetched = co_await Catalog(token);
    // Three changed bundles give 5: steps 1 to 3 for them, 4 for the manifest, 5 for the switch. A
    // kept bundle that has to be downloaded again reports nothing.
    _total = static_cast<std::uint32_t>(_difference.DifferenceBundleNames().size()) + 2;
    _folder = _versions.Prepare();
    try
    {
        auto queue = std::make_shared<std::vector<Download>>(Downloads(fetched->catalog));
        auto failed = Engine::CancellationTokenSource::CreateLinkedTokenSource({token});
        std::vector<Engine::Task<void>> workers;
        for (std::size_t i = 0; i < std::min<std::size_t>(MaxParallelDownloads, queue->size()); ++i)
        {
            workers.push_back(Worker(queue, failed));
        }
        co_await Engine::WhenAll(std::move(workers));
        if (_firstFailure)
        {
            std::rethrow_exception(_firstFailure);
        }
        // Workers stop without an exception when the token is cancelled between two downloads, so
        // an unfinished queue is caught here.
        token.ThrowIfCancellationRequested();
        CheckManifest();
        Report();
        StoreFile::WriteAtomically(StoreFile::Resolve(_folder, _context->ContentCatalogFileName()),
                                   fetched->file);
        token.ThrowIfCancellationRequested();
        _versions.Switch(_folder);
    }
    catch (...)
    {
        // The error_code overload keeps a failed cleanup from replacing the exception being
        // rethrown.
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
        throw;
    }
    // Outside the try, since the folder is now the installed one and must survive an exception
    // from the observer.
    Report();
}

} // namespace Courier
