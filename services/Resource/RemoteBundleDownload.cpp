/*
 * Runs one bundle update and records how it ended. Start subscribes to the agent's update and
 * listens for pause and quit; the run then ends in either Fail or Complete. Both set up the agent
 * again, drop the listeners and set _isDone, with _error telling failure from success.
 * WrittenBytes estimates progress from the files on disk and not from the progress events.
 */
#include "services/Resource/RemoteBundleDownload.h"

#include "delivery/CourierException.h"
#include "delivery/Store/StoreVersions.h"

#include "engine/Core/Application.h"
#include "engine/Files/Paths.h"
#include "engine/Log/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace Tessel
{

RemoteBundleDownload::RemoteBundleDownload(Courier::CourierAgent& agent, ResourceVersion& version)
    : _agent(agent), _version(version)
{
}

// The update's callbacks and the listeners capture this, so both are released before the object
// goes away.
RemoteBundleDownload::~RemoteBundleDownload()
{
    _subscription.Dispose();
    _lifecycle.Dispose();
}

void RemoteBundleDownload::Start(const Courier::BundleAssetDifferenceAggregate& aggregate,
                                 std::function<void(const Courier::AssetBundleUpdateProgress&)> onProgress)
{
    _aggregate = aggregate;
    // Taken before the update begins and from the file system's clock, so that WrittenBytes can
    // compare it with the write time of an installed version.
    _startedAt = std::filesystem::file_time_type::clock::now();
    auto cancel = [this]
    {
        // A pause or quit after the end must not turn a finished download into a failed one.
        if (!_isDone)
        {
            Fail(std::make_exception_ptr(Courier::CourierException(CancelMessage)));
        }
    };
    _lifecycle.Add(Engine::Application::AddPauseListener(
        [cancel](bool paused)
        {
            // The listener is told of resuming too; only going into the pause cancels.
            if (paused)
            {
                cancel();
            }
        }));
    _lifecycle.Add(Engine::Application::AddQuitListener(cancel));
    _subscription = _agent.UpdateBundle(aggregate).Subscribe(
        [onProgress](const Courier::AssetBundleUpdateProgress& progress)
        {
            Engine::Log::Info(fmt::format("RemoteBundleDownloadStore downloading... {0}/{1}",
                                          progress.CompleteUpdateAssetIndex(), progress.UpdateAssetCount()));
            if (onProgress)
            {
                onProgress(progress);
            }
        },
        [this](std::exception_ptr error) { Fail(error); }, [this] { Complete(); });
}

void RemoteBundleDownload::Fail(std::exception_ptr error)
{
    // The cause is stored first, and an error from the Setup below is only logged, so _error keeps
    // the reason the download failed.
    _error = error;
    _isDone = true;
    _subscription.Dispose();
    _lifecycle.Dispose();
    // A failed update leaves the installed version in place: the sources serve it again.
    try
    {
        _agent.Setup();
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error(std::string("Courier Setup after a failed download: ") + e.what());
    }
}

void RemoteBundleDownload::Complete()
{
    Engine::Log::Info("RemoteBundleDownload done");
    // The listeners go first, so a pause or quit during the setup can no longer cancel an update
    // that has arrived.
    _lifecycle.Dispose();
    try
    {
        _agent.Setup();
        // The version is recorded only after Setup succeeded. When either call throws, the
        // download still counts as done but carries an error.
        _version.RecordInstalled();
    }
    catch (...)
    {
        _error = std::current_exception();
    }
    _isDone = true;
}

// Adds up each source in one of two ways: the planned size once its new version is installed, or
// else the files found so far. With one source of 500 bytes installed and 200 bytes written for
// another, the result is 700.
std::uint64_t RemoteBundleDownload::WrittenBytes() const
{
    if (!_aggregate)
    {
        return 0;
    }
    std::uint64_t bytes = 0;
    for (const auto& difference : _aggregate->Differences())
    {
        Courier::StoreVersions versions(Engine::Paths::PersistentDataPath() /
                                        difference.SourceBundle()->RootAlias());
        auto current = versions.Current();
        std::error_code error;
        // A current version older than the start is the one from before this download, so its
        // source is still in progress.
        if (current && std::filesystem::last_write_time(*current, error) >= _startedAt && !error)
        {
            // Installed by this download.
            bytes += static_cast<std::uint64_t>(std::max<std::int64_t>(difference.DifferenceSize(), 0));
            continue;
        }
        for (auto it = std::filesystem::recursive_directory_iterator(versions.VersionsFolder(), error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        {
            // The version installed earlier lies in the same folder; its files are not part of
            // this download, so the walk does not enter it.
            if (current && it->path() == *current)
            {
                it.disable_recursion_pending();
            }
            else if (it->is_regular_file(error))
            {
                bytes += it->file_size(error);
            }
        }
    }
    return bytes;
}

} // namespace Tessel
