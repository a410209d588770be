/*
 * Runs the game's start in two phases and handles the ways back into it. DoLaunch wires the shared
 * services and opens the database; DoInitialize then loads the records, syncs the master data,
 * settles the terms and signs in, each step relying on those before it. Reboot readies the second
 * phase to run again, so its steps must bear repetition, which is why listeners are dropped before
 * they are added anew. DataReset is handed to the migration client as its callback, and a failed
 * sign-in goes through ResolveRefusedLogin.
 */
#include "game/Start/TesselApplicationStarter.h"
#include "server_client/Domain/VantorException.h"
#include "services/Migration/DataMigrationException.h"

#include <fmt/format.h>

#include "game/Debug/DebugTools.h"
#include "game/Popups/MessagePopup.h"
#include "game/Popups/ServiceTermsPopup.h"
#include "game/Start/ContentStartCheck.h"
#include "game/Start/ForceUpdateRequired.h"
#include "game/Settings/SoundSettings.h"
#include "game/Scenes/SceneNames.h"
#include "game/Scenes/ScreenTransition.h"
#include "game/Scenes/TitleContext.h"
#include "game/Start/OpeningState.h"
#include "game/Start/OuterServices.h"
#include "game/Start/StartSettings.h"
#include "game/Start/TesselStartBehaviorStatus.h"

#include "app/SceneConnectProvider.h"
#include "data/DataModel.h"
#include "data/MasterSynchronizer.h"
#include "data/VersionService.h"
#include "delivery/Storage/AwsClient.h"
#include "delivery/Storage/StorageSettings.h"
#include "server_client/VantorClient.h"
#include "server_client/VantorSettings.h"
#include "services/Account/PlayerAccountService.h"
#include "services/GameServices.h"
#include "services/Migration/DataMigrationClient.h"
#include "services/Migration/DataMigrationConfig.h"
#include "services/Player/PlayerInfoService.h"
#include "services/Resource/TesselResourceProvider.h"
#include "services/Time/GameClock.h"
#include "services/Tutorial/TutorialService.h"
#include "shared/Audio/AudioMixerOperator.h"
#include "shared/Audio/DebugLogAudioMixerOperatorView.h"
#include "shared/UI/PopupProvider.h"
#include "shared/Utility/Locator.h"

#include "engine/Core/Application.h"
#include "engine/Files/Settings.h"
#include "engine/Log/Log.h"
#include "engine/Log/ProcessLogger.h"
#include "engine/Scenes/Ref.h"
#include "engine/Tasks/Waits.h"

#include <chrono>
#include <memory>

namespace Tessel
{

namespace
{

using Shared::Utility::Locator;
using ZQ::SceneLoom::StartStatus;

constexpr const char* MixerPath = "Audio/Mixer/";
constexpr const char* MixerName = "InGame";
constexpr const char* SoundEffectGroup = "SE";
constexpr const char* TapSoundEffect = "Audio/SE/se_tap";
// Asked by DataReset to decide whether the content-download step of the opening must be repeated.
constexpr const char* MapTutorialKey = "Map";

PlayerCache& Players()
{
    return DataModel::PlayerCacheInstance();
}

// A fresh status with progress 1.0, the one value each phase sends.
StartStatus Completed()
{
    return std::make_shared<TesselStartBehaviorStatus>(1.0f);
}

} // namespace

// Runs through without suspending. The locator entries come first because later steps and both
// phases look the services up there by interface.
Engine::Routine TesselApplicationStarter::DoLaunch(Engine::Observer<StartStatus> observer)
{
    Engine::Log::Info("TesselApplicationStarter start DoLaunch");
    auto locator = Locator::Instance();
    locator->Register<ZQ::SceneLoom::ISceneConnectProvider>(ZQ::SceneLoom::SceneConnectProvider::Instance());
    locator->Register<Shared::Audio::IAudioMixerOperator>(Shared::Audio::AudioMixerOperator::Instance());
    locator->Register<Shared::UI::IPopupProvider>(Shared::UI::PopupProvider::Instance());
    locator->Register<Engine::ILogger>(std::make_shared<Engine::ProcessLogger>());

    // The provider builds the four sources and the logger that passes errors and exceptions.
    TesselResourceProvider::Launch();

    // The two constants join to "Audio/Mixer/InGame".
    Shared::Audio::AudioMixerOperator::Instance()->Setup(
        std::string(MixerPath) + MixerName,
        std::make_shared<Shared::Audio::DebugLogAudioMixerOperatorView>());
    Shared::UI::PopupProvider::Instance()->Setup(StartSettings::BaseScreenSize(), 1, 1,
                                                 StartSettings::PopupCameraDepth());
    DebugTools::Launch();
    observer.OnNext(Completed());
    Engine::Log::Info("TesselApplicationStarter end DoLaunch");
    // Comes after the status but before OnCompleted, so a connection that throws ends the phase
    // without completing it. DBInit in the next phase needs this connection.
    ConnectDB();
    observer.OnCompleted();
    co_return;
}

// Only the path to the last line sends a status and completes. The refused terms and a resolved
// login failure return early without either, and an exception leaves from the step that threw it.
Engine::Routine TesselApplicationStarter::DoInitialize(Engine::Observer<StartStatus> observer)
{
    Engine::Log::Info("TesselApplicationStarter start DoInitialize");
    // The player records must be in memory before the services below are initialised and the terms
    // flag is read.
    DBInit();
    Engine::Log::Info("TesselApplicationStarter complete DBInit");
    GameServices::InitializeAccountServices();
    // A forced update throws here, so nothing below it runs on outdated master data.
    co_await SyncMasterData();
    VersionService().RefreshAppVersion();
    SetInitializeData();
    co_await ShowServiceTermsPopup();
    // Read again after the popup, since its closing alone does not tell whether the player agreed.
    if (!PlayerInfoService::Info().IsAgreeServiceTerms)
    {
        RebootToTitle();
        co_return;
    }
    co_await ShowAttPopup();
    std::string displayUserId;
    // C++ does not allow co_await inside a catch handler, so the exception is kept here and
    // resolved after the handler has ended.
    std::exception_ptr signInFailure;
    try
    {
        displayUserId = co_await SignIn();
    }
    catch (...)
    {
        signInFailure = std::current_exception();
    }
    if (signInFailure)
    {
        co_await ResolveRefusedLogin(signInFailure);
        co_return;
    }
    OuterServices::InitializePurchases();
    co_await SetUpStorageAndMigration(displayUserId);
    observer.OnNext(Completed());
    Engine::Log::Info("TesselApplicationStarter end DoInitialize");
    observer.OnCompleted();
}

// Runs nothing by itself; it only readies the starter for the next initialise.
void TesselApplicationStarter::Reboot()
{
    Starter::Instance()->ReadyReBootInitialize();
}

// The phase is readied before the title is connected, so that an initialise begun by the title
// scene already runs it anew.
void TesselApplicationStarter::RebootToTitle()
{
    ScreenTransition::HideLoading();
    Reboot();
    auto context = std::make_shared<TitleContext>(TitleContext{SceneNames::Title});
    Locator::Instance()
        ->Resolve<ZQ::SceneLoom::ISceneConnectProvider>()
        ->ProvideConnector<TitleContext>(SceneNames::Title, ZQ::SceneLoom::LoadSceneFunction::Single, context)
        ->Connect();
}

// The order matters: the database is reopened before the cache is read, and the version and player
// records are saved before Reboot lets the initialise phase load them again.
void TesselApplicationStarter::DataReset()
{
    Engine::Log::Info("[DataReset] 引き継ぎ完了後のデータリセット処理開始");
    Engine::Log::Info("[DataReset] DB再接続");
    ConnectDB();
    Engine::Log::Info("[DataReset] PlayerEntityキャッシュリロード");
    // Emptied before loading so that records of the previous data do not stay in memory beside the
    // new ones.
    Players().Clear();
    Players().LoadAll();
    // The downloaded records hold the old device's login; this device signs in with its own.
    PlayerAccountService::StoreClientAccount();
    Engine::Log::Info("[DataReset] PlayerVersion情報リセット");
    // A blank record replaces the transferred one, whose versions describe what the other device
    // had. Version "0.0.0", game version 0 and an empty resource version leave nothing that claims
    // to be up to date here.
    Players().PlayerVersionEntity() = PlayerVersion{};
    auto& version = *Players().PlayerVersionEntity();
    version.PrimaryIndex = 1;
    version.AppVersion = "0.0.0";
    version.OldAppVersion = "0.0.0";
    version.GameVersion = 0;
    version.CurrentResourceVersion = "";
    Players().SavePlayerVersion();
    Engine::Log::Info("[DataReset] リソースDLキャシュクリア");
    // Without a provider the content is left alone and the reset goes on. Otherwise the files are
    // deleted, the process-wide check flag is cleared, since it would still call the deleted
    // content current, and only then is the provider set up again.
    if (auto provider = Locator::Instance()->Resolve<TesselResourceProvider>())
    {
        provider->Agent().DeleteLocalAssetBundle();
        ContentStartCheck::Reset();
        provider->Setup();
    }
    PlayerInfoService::Initialize();
    auto& info = PlayerInfoService::Info();
    info.CurrentResourceVersion = "";
    // A stored "5" becomes "4" while the Map tutorial is not completed. With the tutorial
    // completed, or with another stored value such as "3", the text stays as it is.
    if (OpeningStates::Read(info.OpeningState) == OpeningState::ABDownLoadEnd &&
        !TutorialService::IsCompleted(MapTutorialKey))
    {
        info.OpeningState = OpeningStates::Write(OpeningState::ABDownLoadStart);
    }
    PlayerInfoService::Save();
    Engine::Log::Info("[DataReset] invoke Reboot");
    Reboot();
    Engine::Log::Info("[DataReset] 引き継ぎ完了後のデータリセット処理終了");
}

// The resource provider is resolved and shut down while the locator still holds its entries, and
// the database is closed last, after everything that was wired over it.
void TesselApplicationStarter::Shutdown()
{
    Starter::Instance()->Destroy();
    ContentStartCheck::Reset();
    if (auto provider = Locator::Instance()->Resolve<TesselResourceProvider>())
    {
        provider->Shutdown();
    }
    Shared::UI::PopupProvider::Instance()->Destroy();
    Shared::Audio::AudioMixerOperator::Instance()->Destroy();
    Locator::Instance()->Destroy();
    DataModel::Instance().Close();
}

void TesselApplicationStarter::ConnectDB()
{
    DataModel::Instance().ConnectDB();
}

void TesselApplicationStarter::DBInit()
{
    Engine::Log::Info("Call DBInit Start");
    Players().LoadAll();
    // This runs again after each reboot; dropping the earlier listener keeps the quit save from
    // being registered twice.
    _dbSave.Dispose();
    // Each save commits its own transaction, so the file holds the tables once it returns.
    _dbSave = Engine::Application::AddQuitListener(
        []
        {
            Players().SavePlayerMissionEntities();
            Players().SavePlayerMissionKeyEntities();
        });
    Engine::Log::Info("Call DBInit End");
}

// Both objects live in the coroutine's frame and so last until the sync has finished.
Engine::Task<void> TesselApplicationStarter::SyncMasterData()
{
    VersionService versionService;
    MasterSynchronizer synchronizer(versionService, MasterAPI());
    const auto result = co_await synchronizer.SyncMasterData();
    // The popup is only opened, not awaited: the throw ends the phase at once, and the button's
    // reboot comes later, when the player presses it.
    if (result.ForceUpdate)
    {
        MessagePopup::Show(MessagePopup::Kind::Version, "アップデートのお知らせ",
                           "新しいバージョンがあります。\n" + result.UpdateLink, "OK", [] { Reboot(); });
        throw ForceUpdateRequired("the application must be updated before it can start: " + result.UpdateLink);
    }
}

void TesselApplicationStarter::SetInitializeData()
{
    GameServices::InitializePlayerServices(GameClock::GetNow());
    SoundSettings::Apply();
    OuterServices::SubscribePushNotifications();
}

// Returns at once when the terms were agreed before; otherwise it suspends until the popup is
// closed or destroyed. It reports no answer itself, so the caller reads the stored flag.
Engine::Routine TesselApplicationStarter::ShowServiceTermsPopup()
{
    if (PlayerInfoService::Info().IsAgreeServiceTerms)
    {
        co_return;
    }
    auto popup = Locator::Instance()->Resolve<Shared::UI::IPopupProvider>()->Provide<ServiceTermsPopup>(
        ServiceTermsPopup::TemplatePath);
    if (!popup)
    {
        throw std::runtime_error("the service-terms popup cannot be opened");
    }
    AddTo(popup->OnAgree().Subscribe(
              [](const Engine::Unit&)
              {
                  // The mixer is looked up at the press, and without one the agreement simply
                  // makes no sound.
                  if (auto mixer = Locator::Instance()->Resolve<Shared::Audio::IAudioMixerOperator>())
                  {
                      mixer->PlayOneShot(SoundEffectGroup, TapSoundEffect, false)
                          .Subscribe([](const Engine::Unit&) {});
                  }
              }),
          *popup);
    // Watched through a reference that reads empty once the popup layer has destroyed it.
    const Engine::Ref<ServiceTermsPopup> watched = popup;
    // Left alone, this local pointer would hold the popup for the whole wait, although the layer
    // may destroy it meanwhile.
    popup.reset();
    // A named wait: this compiler destroys a temporary awaited in place twice.
    auto closed = Engine::WaitUntil([watched] { return !watched || watched->IsClosed(); });
    // Both endings resume here, so a popup that vanished unanswered cannot leave the phase waiting
    // forever.
    co_await closed;
}

Engine::Routine TesselApplicationStarter::ShowAttPopup()
{
    // The tracking-consent prompt exists on the other platform only.
    Engine::Log::Info("ATT android非対象");
    co_return;
}

// The profile is requested only after the sign-in has succeeded. A failure of either call reaches
// DoInitialize, which passes it to ResolveRefusedLogin.
Engine::Task<std::string> TesselApplicationStarter::SignIn()
{
    co_await PlayerAccountService::SignIn(
        ZQ::Vantor::VantorSettings::CreateConfig(std::make_shared<Engine::ProcessLogger>()));
    const auto profile = co_await ZQ::Vantor::VantorClient::FetchUserInformation(
        ZQ::Vantor::Domain::FetchUserInformationRequest(0));
    PlayerAccountService::StoreDisplayableUserId(profile.DisplayableUserId());
    co_return profile.DisplayableUserId();
}

// Shared by the normal start, which has the user id, and the refused login, which passes an empty
// one because no profile could be fetched. DataReset is given as a callback, so a completed
// migration can reset the data from within the client.
void TesselApplicationStarter::SetUpStorageAndMigrationClients(std::string displayUserId)
{
    Courier::AwsClient::SetUp(
        Courier::StorageSettings::CreateConfig(std::make_shared<Engine::ProcessLogger>()));
    DataMigrationClient::Setup(DataMigrationConfig::DefaultClientConfig(), std::move(displayUserId),
                               [] { DataReset(); });
}

Engine::Task<void> TesselApplicationStarter::SetUpStorageAndMigration(std::string displayUserId)
{
    // Passes a copy, since the id is needed again at the end for the analytics start.
    SetUpStorageAndMigrationClients(displayUserId);
    // A redeem of this device left pending was not applied (this device still signs in): it
    // is sent again now. Its failure leaves it pending for the next start or attempt.
    bool completed = false;
    // Only a migration error is logged and passed over; an exception of another type ends the
    // phase. After a caught one, completed is still false and the check of this device's own
    // migration runs.
    try
    {
        completed = co_await DataMigrationClient::CompletePendingRedeem(false);
    }
    catch (const DataMigrationException& error)
    {
        Engine::Log::Warning(fmt::format("pending data migration not completed: {}", error.ErrorCode()));
    }
    if (!completed)
    {
        co_await DataMigrationClient::ValidateSelfMigrationCount();
    }
    OuterServices::StartAfterSignIn(displayUserId);
}

// Ends in one of three ways: a pending redeem is completed, the player is told that the data
// moved, or the original failure is thrown again. The first two return normally, and DoInitialize
// then stops without completing.
Engine::Task<void> TesselApplicationStarter::ResolveRefusedLogin(std::exception_ptr failure)
{
    // An exception_ptr can be examined only by throwing it again, so the type and error code are
    // tested in handlers. Only a VantorException with LoginTokenError counts; a network failure of
    // another type, for example, gives false.
    const auto refusedLogin = [&failure]
    {
        try
        {
            std::rethrow_exception(failure);
        }
        catch (const ZQ::Vantor::Domain::VantorException& error)
        {
            return error.ErrorType() == ZQ::Vantor::Domain::ErrorType::LoginTokenError;
        }
        catch (...)
        {
            return false;
        }
    };
    // Leaves before the clients are set up and before the account is touched, so an unrelated
    // failure cannot cost the player the stored account.
    if (!refusedLogin())
    {
        std::rethrow_exception(failure);
    }
    // A refused login is the answer the server gives once this device's login moved: by a
    // redeem of this device left pending (completed now; its data reset reboots), or by a
    // redeem elsewhere of the migration this device issued.
    SetUpStorageAndMigrationClients("");
    if (co_await DataMigrationClient::CompletePendingRedeem(true))
    {
        co_return;
    }
    // The refusal is explained by neither case, so the account is kept and the first failure is
    // reported.
    if (!DataMigrationClient::ValidateSelfMigrationOnRefusedLogin())
    {
        std::rethrow_exception(failure);
    }
    // The account went with the data: this device starts again with an account of its own.
    PlayerAccountService::Forget();
    ScreenTransition::HideLoading();
    // The phase does not wait for the button. It ends here, and the reboot to the title follows
    // when OK is pressed, by which time the old account is already forgotten.
    MessagePopup::Show(MessagePopup::Kind::Notice, MigratedElsewhereTitle, MigratedElsewhereMessage, "OK",
                       [] { RebootToTitle(); });
}

} // namespace Tessel
