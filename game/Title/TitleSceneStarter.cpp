#include "game/Title/TitleSceneStarter.h"

#include "game/Popups/MessagePopup.h"
#include "game/Scenes/GameCanvas.h"
#include "game/Scenes/MapContext.h"
#include "game/Scenes/SceneNames.h"
#include "game/Start/TesselApplicationStarter.h"
#include "game/Title/ServerTimeSync.h"

#include "app/ISceneConnectProvider.h"
#include "services/Resource/RemoteBundleDownload.h"
#include "services/Resource/TesselResourceProvider.h"
#include "shared/Audio/IAudioMixerOperator.h"
#include "shared/Utility/Locator.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Streams/ToTask.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{

using Shared::Utility::Locator;

constexpr const char* MusicGroup = "BGM";

std::shared_ptr<TesselResourceProvider> GameProvider()
{
    return Locator::Instance()->Resolve<TesselResourceProvider>();
}

std::string MegaBytes(std::int64_t bytes)
{
    return fmt::format("{:.1f}MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

// The title's start flow up to the content difference; the starter takes it from there.
Engine::Task<std::optional<Courier::BundleAssetDifferenceAggregate>> RunStart(bool* isMaintenance)
{
    const auto time = co_await ServerTimeSync::Run();
    if (time.IsMaintenance)
    {
        *isMaintenance = true;
        co_return std::nullopt;
    }
    auto starter = TesselApplicationStarter::Starter::Instance();
    if (!starter->IsCompletedInitialize())
    {
        co_await Engine::ToTask(starter->Initialize());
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
TitleSceneStarter::~TitleSceneStarter() = default;

void TitleSceneStarter::Start()
{
    if (auto mixer = Locator::Instance()->Resolve<Shared::Audio::IAudioMixerOperator>())
    {
        mixer->Stop(MusicGroup);
    }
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
    auto canvas = GameCanvas::Create("TitleView");
    Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Background", canvas),
                                Engine::Color::FromBytes(255, 236, 200));
    Engine::UiFactory::AddText(Engine::UiFactory::Create("Logo", canvas, {0.5f, 0.7f}, {0, 0}, {900, 240}),
                               "Tessel", 120);
    auto start = Engine::UiFactory::CreateButton("StartButton", canvas, {0.5f, 0.3f}, {0, 0}, {520, 160},
                                                 "はじめる", Engine::Color::FromBytes(255, 170, 60), 56);
    Engine::AddTo(start->OnClick().Subscribe([this](const Engine::Unit&) { PressStart(); }), *GameObject());
}

void TitleSceneStarter::PressStart()
{
    if (_step != Step::Ready)
    {
        return;
    }
    _step = Step::Starting;
    _isMaintenance = false;
    ScreenTransition::ShowLoading();
    _startTask = std::make_unique<StartTask>(Engine::StartTask(RunStart(&_isMaintenance)));
}

void TitleSceneStarter::OnStarted()
{
    auto task = std::move(_startTask);
    ScreenTransition::HideLoading();
    if (task->IsFaulted())
    {
        Fail(task->Error());
        return;
    }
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
    if (!_difference || !_difference->HasDifference())
    {
        Leave();
        return;
    }
    _step = Step::ConfirmingDownload;
    std::weak_ptr<bool> alive = _alive;
    MessagePopup::Show(MessagePopup::Kind::Download, "データダウンロード",
                       "追加データをダウンロードします。\n" + MegaBytes(_difference->DifferenceSize()),
                       "ダウンロード",
                       [this, alive]
                       {
                           if (!alive.expired())
                           {
                               ConfirmDownload();
                           }
                       });
}

void TitleSceneStarter::ConfirmDownload()
{
    if (_step != Step::ConfirmingDownload)
    {
        return;
    }
    auto provider = GameProvider();
    _step = Step::Downloading;
    _download = std::make_unique<RemoteBundleDownload>(provider->Agent(), provider->Version());
    _download->Start(*_difference,
                     [this](const Courier::AssetBundleUpdateProgress& progress)
                     {
                         _downloadedCount = static_cast<int>(progress.CompleteUpdateAssetIndex());
                         _downloadCount = static_cast<int>(progress.UpdateAssetCount());
                     });
}

void TitleSceneStarter::Update()
{
    if (_startTask && _startTask->IsDone())
    {
        OnStarted();
        return;
    }
    if (_step != Step::Downloading || !_download || !_download->IsDone())
    {
        return;
    }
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
    return _difference ? _difference->DifferenceSize() : 0;
}

void TitleSceneStarter::Leave()
{
    _step = Step::Leaving;
    Locator::Instance()
        ->Resolve<ZQ::SceneLoom::ISceneConnectProvider>()
        ->ProvideConnector<MapContext>(SceneNames::Map, ZQ::SceneLoom::LoadSceneFunction::Single,
                                       std::make_shared<MapContext>())
        ->Connect();
}

void TitleSceneStarter::Fail(std::exception_ptr error)
{
    Engine::Log::Error("Title start failed: " + Engine::DescribeException(error));
    _step = Step::Starting;
    std::weak_ptr<bool> alive = _alive;
    MessagePopup::Show(MessagePopup::Kind::Error, "通信エラー",
                       "通信に失敗しました。\n通信環境の良いところで再度お試しください。", "リトライ",
                       [this, alive]
                       {
                           TesselApplicationStarter::Reboot();
                           if (!alive.expired())
                           {
                               _step = Step::Ready;
                           }
                       });
}

} // namespace Tessel
