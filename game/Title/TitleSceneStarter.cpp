/*
 * Runs the title screen as a small state machine around _step. Presses only start work: they set a
 * step and launch a task or a popup, and Update, called each frame, notices when the task or
 * download is done and moves on. The usual path is Ready, Starting, ConfirmingDownload,
 * Downloading, Leaving, with the two middle download steps skipped when there is nothing to fetch.
 * Errors from the start flow, the migration button and the download meet in Fail. Popup callbacks
 * hold a weak reference to _alive, because a popup can outlive the scene.
 */
#include "game/Title/TitleSceneStarter.h"

#include "game/OutGame/OutGameAssets.h"

#include "game/OutGame/OpenScene.h"
#include "game/Popups/HelpPopup.h"
#include "game/Popups/MessagePopup.h"
#include "game/Popups/MigrationPopup.h"
#include "game/Scenes/GameCanvas.h"
#include "game/Scenes/MapContext.h"
#include "game/Scenes/SceneNames.h"
#include "game/Start/ContentStartCheck.h"
#include "game/Start/ForceUpdateRequired.h"
#include "game/Start/TesselApplicationStarter.h"
#include "game/Title/ServerTimeSync.h"

#include "services/Resource/RemoteBundleDownload.h"
#include "services/Resource/TesselResourceProvider.h"
#include "services/Time/GameClock.h"
#include "shared/Audio/IAudioMixerOperator.h"
#include "shared/Utility/Locator.h"

#include "engine/Core/Time.h"
#include "engine/Log/Log.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Streams/ToTask.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{

using Shared::Utility::Locator;

constexpr const char* MusicGroup = "BGM";
// Width of the track and of the full fill, so a ratio of 1 covers the track exactly.
constexpr float ProgressWidth = 800;
// How often the download's written bytes are counted (a walk over the files being written).
constexpr float BytesReadSeconds = 0.2f;
// How dark the title's buttons turn while they wait.
constexpr float DimmedShade = 0.6f;

std::shared_ptr<TesselResourceProvider> GameProvider()
{
    return Locator::Instance()->Resolve<TesselResourceProvider>();
}

// Counts 1024 * 1024 bytes to the megabyte and keeps one decimal: 1572864 gives "1.5MB".
std::string MegaBytes(std::int64_t bytes)
{
    return fmt::format("{:.1f}MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

Engine::Task<void> RunInitialize()
{
    co_await Engine::ToTask(TesselApplicationStarter::Starter::Instance()->Initialize());
}

// The title's start flow up to the content difference; the starter takes it from there.
Engine::Task<std::optional<Courier::BundleAssetDifferenceAggregate>> RunStart(bool* isMaintenance)
{
    // The time check comes first, so a server in maintenance ends the flow before the initialise
    // phase or any content request. The flag is written through the pointer, which must stay valid
    // until the task ends.
    const auto time = co_await ServerTimeSync::Run();
    if (time.IsMaintenance)
    {
        *isMaintenance = true;
        co_return std::nullopt;
    }
    // Without a usable date the offset set earlier, if any, stays as it is.
    if (time.OffsetSeconds)
    {
        GameClock::SetServerOffset(*time.OffsetSeconds);
    }
    // The help or migration button may already have run this phase, in which case it is not run
    // again.
    if (!TesselApplicationStarter::Starter::Instance()->IsCompletedInitialize())
    {
        co_await RunInitialize();
    }
    auto provider = GameProvider();
    if (!provider)
    {
        co_return std::nullopt;
    }
    co_return co_await provider->Agent().FetchAssetBundleUpdateDifference();
}

} // namespace

TitleSceneStarter::TitleSceneStarter() = default;
// Defined here, where RemoteBundleDownload is a complete type: the header only declares it, and
// destroying the unique_ptr to it needs the full definition.
TitleSceneStarter::~TitleSceneStarter() = default;

void TitleSceneStarter::Start()
{
    if (auto mixer = Locator::Instance()->Resolve<Shared::Audio::IAudioMixerOperator>())
    {
        mixer->Stop(MusicGroup);
    }
    // The subscription is tied to this object. On success the view is built before the step
    // becomes Ready, so a press finds everything in place. On failure the step stays
    // WaitingForLaunch, no view is built, and Failure() hands out the kept error.
    Engine::AddTo(TesselApplicationStarter::Starter::Instance()->Launch().Subscribe(
                      [](const ZQ::SceneLoom::StartStatus&) {},
                      [this](std::exception_ptr error)
                      {
                          _launchFailure = error;
                          Engine::Log::Error(Engine::DescribeException(error));
                      },
                      [this]
                      {
                          BuildView();
                          _step = Step::Ready;
                      }),
                  *GameObject());
}

void TitleSceneStarter::BuildView()
{
    OutGameAssets::PlayMusic(Music);
    auto canvas = GameCanvas::Create("TitleView");
    Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Background", canvas),
                                Engine::Color::FromBytes(255, 236, 200));
    Engine::UiFactory::AddText(Engine::UiFactory::Create("Logo", canvas, {0.5f, 0.7f}, {0, 0}, {900, 240}),
                               "Tessel", 120);
    auto start = Engine::UiFactory::CreateButton("StartButton", canvas, {0.5f, 0.3f}, {0, 0}, {520, 160},
                                                 "はじめる", Engine::Color::FromBytes(255, 170, 60), 56);
    _buttons.push_back(start);
    Engine::AddTo(start->OnClick().Subscribe([this](const Engine::Unit&) { PressStart(); }), *GameObject());
    const auto menuColor = Engine::Color::FromBytes(240, 220, 170);
    auto help = Engine::UiFactory::CreateButton("TitleHelpButton", canvas, {0, 0}, {60, 60}, {320, 120},
                                                "ヘルプ", menuColor, 44);
    Engine::AddTo(help->OnClick().Subscribe([this](const Engine::Unit&) { PressHelp(); }), *GameObject());
    _buttons.push_back(help);
    auto migration = Engine::UiFactory::CreateButton("TitleMigrationButton", canvas, {1, 0}, {-60, 60},
                                                     {420, 120}, "データ引き継ぎ", menuColor, 44);
    Engine::AddTo(migration->OnClick().Subscribe([this](const Engine::Unit&) { PressMigration(); }),
                  *GameObject());
    _buttons.push_back(migration);
    // Colours are kept in the same order as _buttons, since ShowButtons pairs the two lists by
    // index. A button added to one list needs its entry in the other.
    for (const auto& button : _buttons)
    {
        _buttonColors.push_back(button->GameObject()->GetComponent<Engine::Image>()->Color());
    }
    BuildProgress(canvas);
}

// The download's bar, shown while it runs: a track, its fill and the files and size.
void TitleSceneStarter::BuildProgress(const std::shared_ptr<Engine::GameObject>& canvas)
{
    auto progress =
        Engine::UiFactory::Create("DownloadProgress", canvas, {0.5f, 0.5f}, {0, -80}, {ProgressWidth, 150});
    auto track = Engine::UiFactory::Create("Track", progress, {0, 1}, {0, 0}, {ProgressWidth, 50});
    Engine::UiFactory::AddImage(track, Engine::Color::FromBytes(120, 110, 100));
    // Starts with no width. ShowProgress changes the width alone and keeps this height of 50.
    auto fill = Engine::UiFactory::Create("Fill", track, {0, 0.5f}, {0, 0}, {0, 50});
    Engine::UiFactory::AddImage(fill, Engine::Color::FromBytes(90, 200, 110));
    _progressFill = fill->GetComponent<Engine::RectTransform>();
    _progressText = Engine::UiFactory::AddText(
        Engine::UiFactory::Create("DownloadProgressText", progress, {0.5f, 0}, {0, 0}, {ProgressWidth, 80}),
        "", 40);
    progress->SetActive(false);
    _progress = progress;
}

void TitleSceneStarter::ShowProgress()
{
    // Update calls this from the first frame on, so the bar may not have been built yet.
    auto progress = _progress.Get();
    if (!progress)
    {
        return;
    }
    // A finished download stays shown, full, while the map loads.
    const bool isShown = _step == Step::Downloading || (_step == Step::Leaving && _writtenBytes > 0);
    progress->SetActive(isShown);
    if (!isShown)
    {
        return;
    }
    // The bar counts bytes, which grow while each file streams in; a finished download is full.
    const auto total = DownloadSize();
    // Capped at the total, so the text never shows more than the size to download. With 10 of 40
    // MB written the ratio is 0.25 and the fill 200 wide; a total of 0 gives ratio 0 instead of a
    // division by zero.
    const auto written = std::min<std::int64_t>(_writtenBytes, total);
    const float ratio = total > 0 ? static_cast<float>(written) / static_cast<float>(total) : 0;
    if (auto fill = _progressFill.Get())
    {
        fill->SetSizeDelta({ProgressWidth * std::clamp(ratio, 0.0f, 1.0f), fill->SizeDelta().y});
    }
    if (auto text = _progressText.Get())
    {
        text->SetText(fmt::format("ダウンロード中 {} / {}", MegaBytes(written), MegaBytes(total)));
    }
}

void TitleSceneStarter::PressHelp()
{
    // A failed initialise phase is only logged here, and the help opens anyway.
    AfterInitialize(
        [](std::exception_ptr error)
        {
            if (error)
            {
                Engine::Log::Warning("Help shown without master data: " + Engine::DescribeException(error));
            }
            HelpPopup::Show();
        });
}

void TitleSceneStarter::PressMigration()
{
    AfterInitialize(
        [this](std::exception_ptr error)
        {
            if (error)
            {
                Fail(error);
                return;
            }
            MigrationPopup::Show();
        });
}

// Calls then at once, inside the press, when the phase has completed before. Otherwise then is
// stored and Update calls it in a later frame, with the phase's error or null. Outside Ready the
// press is dropped and then is never called.
void TitleSceneStarter::AfterInitialize(std::function<void(std::exception_ptr)> then)
{
    if (_step != Step::Ready)
    {
        return;
    }
    auto starter = TesselApplicationStarter::Starter::Instance();
    if (starter->IsCompletedInitialize())
    {
        then(nullptr);
        return;
    }
    // Leaving Ready blocks further presses, so a second task cannot replace the running one or its
    // stored callback.
    _step = Step::Starting;
    ScreenTransition::ShowLoading();
    _afterMenuTask = std::move(then);
    _menuTask = std::make_unique<Engine::RunningTask<void>>(Engine::StartTask(RunInitialize()));
}

void TitleSceneStarter::PressStart()
{
    if (_step != Step::Ready)
    {
        return;
    }
    _step = Step::Starting;
    // Cleared before each start, since the task only ever sets it to true.
    _isMaintenance = false;
    ScreenTransition::ShowLoading();
    _startTask = std::make_unique<StartTask>(Engine::StartTask(RunStart(&_isMaintenance)));
}

void TitleSceneStarter::OnStarted()
{
    // Moved out of the member first, so that Update does not handle the same finished task again
    // in the next frame.
    auto task = std::move(_startTask);
    ScreenTransition::HideLoading();
    if (task->IsFaulted())
    {
        Fail(task->Error());
        return;
    }
    // Checked before the result, because maintenance also ends the task with an empty difference,
    // which OnInitialized would take as nothing to download and open the map. The step stays
    // Starting until the popup's button is pressed, which keeps the title's buttons off behind it.
    if (_isMaintenance)
    {
        std::weak_ptr<bool> alive = _alive;
        MessagePopup::Show(MessagePopup::Kind::Maintenance, "メンテナンス中",
                           "ただいまメンテナンス中です。\nしばらくお待ちください。", "OK",
                           [this, alive]
                           {
                               if (!alive.expired())
                               {
                                   _step = Step::Ready;
                               }
                           });
        return;
    }
    _difference = task->Result();
    OnInitialized();
}

void TitleSceneStarter::OnInitialized()
{
    // An empty answer and one without changes are treated alike: the map opens with no download.
    if (!_difference || !_difference->HasDifference())
    {
        Leave();
        return;
    }
    _step = Step::ConfirmingDownload;
    std::weak_ptr<bool> alive = _alive;
    auto popup = MessagePopup::Show(MessagePopup::Kind::Download, "データダウンロード",
                                    "追加データをダウンロードします。\n" + MegaBytes(_difference->DifferenceSize()) +
                                        "\nあとでダウンロードするときは、もう一度「はじめる」を押してください。",
                                    "ダウンロード",
                                    [this, alive]
                                    {
                                        if (!alive.expired())
                                        {
                                            ConfirmDownload();
                                        }
                                    });
    if (popup)
    {
        popup->SetCancel("あとで",
                         [this, alive]
                         {
                             // The step is checked as well, so a late cancel cannot put a running
                             // download back to Ready.
                             if (!alive.expired() && _step == Step::ConfirmingDownload)
                             {
                                 _step = Step::Ready;
                             }
                         });
    }
}

void TitleSceneStarter::ConfirmDownload()
{
    // A second confirmation finds the step already changed and does nothing, so one download runs
    // at a time.
    if (_step != Step::ConfirmingDownload)
    {
        return;
    }
    auto provider = GameProvider();
    _step = Step::Downloading;
    // Stored in the member before Start is called, because the progress callback reads the written
    // bytes through _download.
    _download = std::make_unique<RemoteBundleDownload>(provider->Agent(), provider->Version());
    _download->Start(*_difference,
                     [this](const Courier::AssetBundleUpdateProgress& progress)
                     {
                         _downloadedCount = static_cast<int>(progress.CompleteUpdateAssetIndex());
                         _downloadCount = static_cast<int>(progress.UpdateAssetCount());
                         _writtenBytes = static_cast<std::int64_t>(_download->WrittenBytes());
                         ShowProgress();
                     });
}

// The buttons take a press only while the title waits for one, and look it.
void TitleSceneStarter::ShowButtons()
{
    const bool isReady = _step == Step::Ready;
    for (std::size_t i = 0; i < _buttons.size(); ++i)
    {
        auto button = _buttons[i].Get();
        // Buttons already in the wanted state are skipped, so colours are set only on a change.
        if (!button || button->Interactable() == isReady)
        {
            continue;
        }
        button->SetInteractable(isReady);
        // Dimming starts from the kept colour and not from the one on screen, so repeated changes
        // do not darken the button further: 255, 170, 60 becomes 153, 102, 36 and later returns
        // exactly.
        auto color = _buttonColors[i];
        if (!isReady)
        {
            color = {color.r * DimmedShade, color.g * DimmedShade, color.b * DimmedShade, color.a};
        }
        button->GameObject()->GetComponent<Engine::Image>()->SetColor(color);
    }
}

void TitleSceneStarter::Update()
{
    // The time adds up in every step, so a download that begins after a longer wait is counted in
    // its first frame here, and then about every 0.2 seconds.
    _sinceBytesRead += Engine::Time::DeltaTime();
    if (_step == Step::Downloading && _download && _sinceBytesRead >= BytesReadSeconds)
    {
        _sinceBytesRead = 0;
        _writtenBytes = static_cast<std::int64_t>(_download->WrittenBytes());
    }
    ShowProgress();
    ShowButtons();
    // Finished work is handled after the view is refreshed, so a step changed below shows on the
    // buttons in the next frame.
    if (_menuTask && _menuTask->IsDone())
    {
        auto task = std::move(_menuTask);
        auto then = std::move(_afterMenuTask);
        ScreenTransition::HideLoading();
        // Set before then is called, because then may end in Fail, which sets Starting; the other
        // order would overwrite that and free the buttons behind the error popup.
        _step = Step::Ready;
        then(task->Error());
        return;
    }
    if (_startTask && _startTask->IsDone())
    {
        OnStarted();
        return;
    }
    if (_step != Step::Downloading || !_download || !_download->IsDone())
    {
        return;
    }
    // Taken out of the member so that the end is handled once. The local keeps the download alive
    // while its error is read.
    auto download = std::move(_download);
    if (download->Error())
    {
        Fail(download->Error());
        return;
    }
    Leave();
}

std::int64_t TitleSceneStarter::DownloadSize() const
{
    // Reads 0 until a start has fetched a difference.
    return _difference ? _difference->DifferenceSize() : 0;
}

void TitleSceneStarter::Leave()
{
    // Keeps the buttons off while the map loads, and keeps the bar in sight if bytes were written.
    _step = Step::Leaving;
    ContentStartCheck::MarkDone();
    OpenScene(SceneNames::Map, std::make_shared<MapContext>());
}

// Needs a real error, as rethrowing a null one is undefined; the callers check for that first. The
// rethrow serves to tell a required update from other failures by type.
void TitleSceneStarter::Fail(std::exception_ptr error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const ForceUpdateRequired& update)
    {
        // The version popup says it; a later start asks again.
        Engine::Log::Warning(update.what());
        _step = Step::Ready;
        return;
    }
    catch (...)
    {
    }
    Engine::Log::Error("Title start failed: " + Engine::DescribeException(error));
    // Not Ready while the popup is open, so the title's buttons stay off until retry is pressed.
    _step = Step::Starting;
    std::weak_ptr<bool> alive = _alive;
    MessagePopup::Show(MessagePopup::Kind::Error, "通信エラー",
                       "通信に失敗しました。\n通信環境の良いところで再度お試しください。", "リトライ",
                       [this, alive]
                       {
                           // Reboot is static and runs even when this starter is gone; only the
                           // step needs the check. Retry does not start the flow again by itself:
                           // the player presses a button once more.
                           TesselApplicationStarter::Reboot();
                           if (!alive.expired())
                           {
                               _step = Step::Ready;
                           }
                       });
}

} // namespace Tessel
