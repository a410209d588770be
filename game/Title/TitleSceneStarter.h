#pragma once

#include "game/Scenes/ISceneStartReport.h"
#include "game/Scenes/TesselSceneStarter.h"
#include "game/Scenes/TitleContext.h"

#include "delivery/Catalog/BundleAssetDifferenceAggregate.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Math/Color.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessel
{

class RemoteBundleDownload;

// The title scene's starter and its start flow. When its object starts it stops the
// background music and asks for the launch phase; once launch has completed the title view is
// built, the title music plays and the start button can be pressed (Step Ready).
//
// Start: the loading view, the server-time check (a server in maintenance shows the
// maintenance popup and goes back to Ready), then the initialise phase, then the content
// difference. With a difference the player is asked to download its size (ConfirmDownload), or
// later (back to Ready);
// the download reports its progress and, once done, the agent is set up again and the content
// version recorded. Then the map scene opens. A failure anywhere shows the error popup whose
// retry reboots the initialise phase and goes back to Ready; nothing waits for good. A pause
// or quit during the download cancels it (an error like any other). While it runs a progress
// bar shows the bytes written of the size to download.
//
// "TitleHelpButton" opens the help and "TitleMigrationButton" the data-migration popup, each
// after the initialise phase (run first when it has not completed; the help opens with its
// built-in texts when the phase fails, the migration shows the error popup). The three
// buttons are greyed and take no press except in Ready. Main thread only.
class TitleSceneStarter final : public TesselSceneStarter<TitleContext>, public ISceneStartReport
{
public:
    static constexpr const char* Music = "Audio/BGM/bgm_title";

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
    void PressHelp();
    void PressMigration();
    void ConfirmDownload();
    // Bytes to download while confirming or downloading.
    std::int64_t DownloadSize() const;
    // Files done and in all, of the running download; the bytes written so far.
    std::int64_t WrittenBytes() const { return _writtenBytes; }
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
    void BuildProgress(const std::shared_ptr<Engine::GameObject>& canvas);
    void ShowProgress();
    void ShowButtons();
    // Runs then once the initialise phase has completed (with its failure, if it failed).
    void AfterInitialize(std::function<void(std::exception_ptr)> then);

    Step _step = Step::WaitingForLaunch;
    std::optional<Courier::BundleAssetDifferenceAggregate> _difference;
    std::unique_ptr<RemoteBundleDownload> _download;
    int _downloadedCount = 0;
    int _downloadCount = 0;
    std::int64_t _writtenBytes = 0;
    float _sinceBytesRead = 0;
    using StartTask = Engine::RunningTask<std::optional<Courier::BundleAssetDifferenceAggregate>>;
    std::unique_ptr<StartTask> _startTask;
    bool _isMaintenance = false;
    std::unique_ptr<Engine::RunningTask<void>> _menuTask;
    std::function<void(std::exception_ptr)> _afterMenuTask;
    std::vector<Engine::Ref<Engine::Button>> _buttons;
    std::vector<Engine::Color> _buttonColors;
    Engine::Ref<Engine::GameObject> _progress;
    Engine::Ref<Engine::RectTransform> _progressFill;
    Engine::Ref<Engine::Text> _progressText;
    std::exception_ptr _launchFailure;
    // Expires with the starter: popups and tasks that outlive it do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Tessel
