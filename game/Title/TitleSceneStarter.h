#pragma once

#include "game/Scenes/ISceneStartReport.h"
#include "game/Scenes/TesselSceneStarter.h"
#include "game/Scenes/TitleContext.h"

#include "delivery/Catalog/BundleAssetDifferenceAggregate.h"

#include "engine/Tasks/RunningTask.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Tessel
{

class RemoteBundleDownload;

// The title scene's starter and its start flow. When its object starts it stops the
// background music and asks for the launch phase; once launch has completed the title view is
// built and the start button can be pressed (Step Ready).
//
// Start: the loading view, the server-time check (a server in maintenance shows the
// maintenance popup and goes back to Ready), then the initialise phase, then the content
// difference. With a difference the player is asked to download its size (ConfirmDownload);
// the download reports its progress and, once done, the agent is set up again and the content
// version recorded. Then the map scene opens. A failure anywhere shows the error popup whose
// retry reboots the initialise phase and goes back to Ready; nothing waits for good. A pause
// or quit during the download cancels it (an error like any other). Main thread only.
class TitleSceneStarter final : public TesselSceneStarter<TitleContext>, public ISceneStartReport
{
public:
    enum class Step
    {
        WaitingForLaunch,
        Ready,
        Starting,
        ConfirmingDownload,
        Downloading,
        Leaving,
    };

    TitleSceneStarter();
    ~TitleSceneStarter() override;

    Step CurrentStep() const { return _step; }
    // The title's content is its view; a failed launch is its failure (later failures show the
    // error popup instead).
    bool IsContentBuilt() const override { return false; }
    std::exception_ptr Failure() const override { return _launchFailure; }
    void PressStart();
    void ConfirmDownload();
    // Bytes to download while confirming or downloading.
    std::int64_t DownloadSize() const;
    // Files done and in all, of the running download.
    int DownloadedCount() const { return _downloadedCount; }
    int DownloadCount() const { return _downloadCount; }

protected:
    void Start() override;
    void Update() override;

private:
    void BuildView();
    void OnStarted();
    void OnInitialized();
    void Download();
    void Leave();
    void Fail(std::exception_ptr error);

    Step _step = Step::WaitingForLaunch;
    std::optional<Courier::BundleAssetDifferenceAggregate> _difference;
    std::unique_ptr<RemoteBundleDownload> _download;
    int _downloadedCount = 0;
    int _downloadCount = 0;
    using StartTask = Engine::RunningTask<std::optional<Courier::BundleAssetDifferenceAggregate>>;
    std::unique_ptr<StartTask> _startTask;
    bool _isMaintenance = false;
    std::exception_ptr _launchFailure;
    // Expires with the starter: popups and tasks that outlive it do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Tessel
