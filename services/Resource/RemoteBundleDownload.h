#pragma once

#include "services/Resource/ResourceVersion.h"

#include "delivery/CourierAgent.h"

#include "engine/Streams/Disposable.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <exception>
#include <functional>
#include <memory>

namespace Tessel
{

// The title screen's download of the content difference: subscribes to the agent's update of
// the aggregate, logging "RemoteBundleDownloadStore downloading... k/n" per progress value.
// On completion it logs "RemoteBundleDownload done", sets the agent up again and records the
// content version as installed. An application pause or quit meanwhile ends it with the error
// "Cancel DownloadRemoteBundle because OnApplicationPause or Quit" (the update is cancelled).
// A failed or cancelled download also sets the agent up again: the installed version serves.
// Main thread only; every callback runs in the frame loop.
class RemoteBundleDownload
{
public:
    static constexpr const char* CancelMessage =
        "Cancel DownloadRemoteBundle because OnApplicationPause or Quit";

    RemoteBundleDownload(Courier::CourierAgent& agent, ResourceVersion& version);
    ~RemoteBundleDownload();
    RemoteBundleDownload(const RemoteBundleDownload&) = delete;
    RemoteBundleDownload& operator=(const RemoteBundleDownload&) = delete;

    void Start(const Courier::BundleAssetDifferenceAggregate& aggregate,
               std::function<void(const Courier::AssetBundleUpdateProgress&)> onProgress = {});
    bool IsDone() const { return _isDone; }
    // The bytes of the download so far: those written into the versions it prepares (beside
    // the installed ones), and the whole difference of each source it has installed already.
    // What a progress bar shows, growing while each file streams in and never going back.
    std::uint64_t WrittenBytes() const;
    // The failure the download ended with, or empty.
    std::exception_ptr Error() const { return _error; }

private:
    void Fail(std::exception_ptr error);
    void Complete();

    Courier::CourierAgent& _agent;
    ResourceVersion& _version;
    std::optional<Courier::BundleAssetDifferenceAggregate> _aggregate;
    std::filesystem::file_time_type _startedAt;
    Engine::Disposable _subscription;
    Engine::CompositeDisposable _lifecycle;
    bool _isDone = false;
    std::exception_ptr _error;
};

} // namespace Tessel
