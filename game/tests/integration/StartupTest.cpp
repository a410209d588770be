/*
 * Drives whole start-ups of the game against a development server run as a child process, and
 * checks the scenes, popups, stored records and log lines they leave. The fixture gives a test its
 * own data folder, server, frame loop and log; RunUntil runs the frames, usually while a
 * BootScript steps through the screens. Settings and paths are process-wide and PointAt clears the
 * settings, so a test's own settings go in after it and before the start that should see them.
 * EndProcess and StartProcess act as leaving and launching the program: the data folder stays, the
 * loop and log are new.
 */
#include "game/Popups/HelpPopup.h"
#include "game/Popups/MessagePopup.h"
#include "game/Popups/MigrationPopup.h"
#include "engine/Files/PlayerPrefs.h"
#include "game/Popups/ServiceTermsPopup.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/ISceneStartReport.h"
#include "game/Scenes/SceneNames.h"
#include "game/Start/BootScript.h"
#include "game/Start/ForceUpdateRequired.h"
#include "game/Start/TesselApplicationStarter.h"
#include "game/Title/TitleSceneStarter.h"

#include "data/DBConfigProvider.h"
#include "data/DataModel.h"
#include "data/MasterPacker.h"
#include "data/tests/support/TempFolder.h"
#include "services/Heart/HeartService.h"
#include "services/Migration/ErrorMessage.h"
#include "services/Player/PlayerInfoService.h"
#include "services/Resource/TesselResourceProvider.h"
#include "services/Time/GameClock.h"
#include "services/Time/TimeText.h"
#include "services/Tutorial/TutorialService.h"
#include "shared/Utility/Locator.h"

#include "engine/Core/Application.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Settings.h"
#include "engine/Log/TestLogSink.h"
#include "engine/Scenes/FindObjects.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Text.h"

#include "delivery/Storage/AwsClient.h"
#include "delivery/tests/support/S3rverPeer.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace Tessel;
using Lines = std::vector<std::string>;

namespace
{

// Frames run in real time (the servers answer in real time, and time-outs count frame time).
constexpr int FrameLimit = 6000;

// Runs frames in real time until the predicate holds or FrameLimit frames have run.
bool RunUntil(Engine::FrameLoop& loop, const std::function<bool()>& predicate)
{
    // The counter grows only while the predicate is false, so the run stops at the predicate's
    // first true or when the count passes FrameLimit. The predicate is then called once more for
    // the return value, so one with side effects, such as a script step, has to stand an extra
    // call and still answer true.
    int frames = 0;
    Engine::RealTimeDriver(loop, 600).Run([&] { return !predicate() && ++frames <= FrameLimit; });
    return predicate();
}

// The development server on a free port with its state in the given folder, serving the built
// sample content (or another content folder), with further options ("--maintenance").
class DevServer
{
public:
    // Starts the process and then waits for it to tell its port, so a constructed DevServer
    // already has a usable Url().
    explicit DevServer(const std::filesystem::path& folder,
                       const std::filesystem::path& content = std::string(TESSEL_BINARY_DIR) + "/content",
                       const std::vector<std::string>& options = {})
        : _process(Arguments(folder, content, options)), _port(_process.ReadPort())
    {
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Port() const { return _port; }

private:
    static std::vector<std::string> Arguments(const std::filesystem::path& folder,
                                              const std::filesystem::path& content,
                                              std::vector<std::string> options)
    {
        // Port 0 lets the system choose a free port, which is why it has to be read back from the
        // process. The fixed arguments go in front of the caller's: {"--maintenance"} becomes
        // --port 0 --state ... --content ... --maintenance. Two servers given the same folder use
        // the same server.db, so a replacement server continues from the state of the one before.
        options.insert(options.begin(), {"--port", "0", "--state", (folder / "server.db").string(),
                                         "--content", content.string()});
        return options;
    }

    // Declared before _port because members are initialised in this order and the port is read
    // from the running process.
    ServerProcess _process;
    int _port;
};

// Packs the sample master data into folder/master, with the published minimum application
// version replaced.
void PackMasters(const std::filesystem::path& folder, const std::string& minimumVersion)
{
    // The shared sample sources are copied first, so the edited version file never touches the
    // source tree.
    const auto sources = folder / "sources";
    std::filesystem::create_directories(sources);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TESSEL_SOURCE_DIR) + "/content/master"))
    {
        // copy_file throws when the target already exists, so a folder can be packed only once.
        std::filesystem::copy_file(entry.path(), sources / entry.path().filename());
    }
    // The input stream is a temporary that is closed by the end of this statement, before the same
    // file is opened for writing below.
    auto version = nlohmann::json::parse(std::ifstream(sources / "version_info.json"));
    // Row 0, column 3 holds the minimum version. The position is fixed here, so a changed column
    // order in version_info.json has to be followed in this line.
    version["rows"][0][3] = minimumVersion;
    std::ofstream(sources / "version_info.json", std::ios::trunc) << version.dump();
    MasterPacker(MasterFileCipher::FromSettings()).PackDirectory(sources, folder / "master");
}

TesselResourceProvider& GameProvider()
{
    // The cast is to a reference, so a provider of another type throws std::bad_cast here instead
    // of giving a null to check.
    return dynamic_cast<TesselResourceProvider&>(
        *Shared::Utility::Locator::Instance()
             ->Resolve<Shared::Utility::Resource::Provider::IResourceProvider>());
}

// A fresh data folder, the sample package, the settings pointing at the development server and
// the game's scenes registered on a fresh frame loop. Restart() is a new start of the program
// on the same data folder.
class StartupTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the data folder exists and the server
    // already has its port. Paths and settings are put in place before StartProcess, so that
    // scenes and services never start with those of an earlier test.
    StartupTest()
    {
        Engine::Paths::SetPersistentDataPath(data.Path() / "data");
        Engine::Paths::SetTemporaryCachePath(data.Path() / "cache");
        Engine::Paths::SetPackagePath(std::string(TESSEL_BINARY_DIR) + "/content/package");
        PointAt(server->Url());
        StartProcess();
    }
    ~StartupTest() override { EndProcess(); }

    static void PointAt(const std::string& url)
    {
        auto& settings = Engine::Settings::Instance();
        // Starts from empty settings, so nothing set by an earlier test or an earlier call
        // remains. For that reason a test that needs more settings has to add them after calling
        // PointAt.
        settings.Clear();
        settings.Set("server.baseUrl", url);
        // One retry after 10 milliseconds lets tests with an unreachable server reach the error
        // popup quickly.
        settings.Set("server.retryIntervalMilliseconds", 10);
        settings.Set("server.maxRetryCount", 1);
        settings.Set("server.timeoutSeconds", 5);
        settings.Set("master.baseUrl", url + "/content/master/");
        settings.Set("delivery.cdnBaseUrl", url + "/content");
    }

    void StartProcess()
    {
        loop = std::make_unique<Engine::FrameLoop>();
        // A new log per start makes Count and StartLines cover the current start only: after
        // Restart, a download logged by the start before counts as 0.
        log = std::make_unique<Engine::ScopedTestLog>();
        GameScenes::Register();
    }
    void EndProcess()
    {
        // The starter shuts down while the loop and the log still exist; the loop goes last.
        TesselApplicationStarter::Shutdown();
        log.reset();
        loop.reset();
    }
    void Restart()
    {
        EndProcess();
        StartProcess();
    }

    // Loads the first scene and plays the start-up until it is over.
    BootScript::Outcome Boot(const std::string& scene, bool agreeTerms = true)
    {
        // This only asks for the scene; the frames that Play runs carry the loading out.
        Engine::SceneManager::LoadSceneAsync(scene, Engine::LoadSceneMode::Single);
        return Play(agreeTerms);
    }

    // Plays the start-up on the scenes already loaded until it is over.
    BootScript::Outcome Play(bool agreeTerms = true)
    {
        // Each call makes a new script, so Play can follow a failed start on the scenes that are
        // still loaded. If the frame limit runs out, the result is still Running, which fails a
        // check for Completed in the same way as a wrong outcome.
        BootScript script(agreeTerms);
        RunUntil(*loop,
                 [&]
                 {
                     script.Step();
                     return script.Result() != BootScript::Outcome::Running;
                 });
        // Kept in the fixture because the script ends with this call, while the tests print the
        // message after Boot has returned.
        failure = script.FailureMessage();
        return script.Result();
    }

    // Runs the initialise phase until it completes.
    bool Initialize()
    {
        auto starter = TesselApplicationStarter::Starter::Instance();
        // Runs the phase without a BootScript, so nothing here answers popups. The observer
        // ignores the statuses because completion is polled from the starter, and the subscription
        // is held until that poll is over.
        auto phase = starter->Initialize().Subscribe([](const ZQ::SceneLoom::StartStatus&) {});
        const bool completed = RunUntil(*loop, [&] { return starter->IsCompletedInitialize(); });
        phase.Dispose();
        return completed;
    }

    // The log lines of the start-up, in order.
    Lines StartLines()
    {
        Lines lines;
        for (const auto& message : (*log)->Messages(Engine::LogType::Log))
        {
            // rfind with position 0 can match only at the start of the message, so this is a
            // prefix test: "Call DBInit Start" is kept, "RemoteBundleDownload done" is not.
            if (message.rfind("TesselApplicationStarter", 0) == 0 || message.rfind("Call ", 0) == 0)
            {
                lines.push_back(message);
            }
        }
        return lines;
    }
    int Count(const std::string& line)
    {
        // Compares whole messages, not parts of them, and looks only at messages of type Log.
        const auto lines = (*log)->Messages(Engine::LogType::Log);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // Declaration order matters in both directions: the server takes its folder from data, and on
    // destruction the server goes before the folder that holds its database.
    Testing::TempFolder data;
    std::unique_ptr<DevServer> server = std::make_unique<DevServer>(data.Path());
    std::unique_ptr<Engine::FrameLoop> loop;
    std::unique_ptr<Engine::ScopedTestLog> log;
    std::string failure;
};

// Compared as whole lists, so an added, missing or reordered log line in the launch phase fails
// the tests that use them.
const Lines LaunchLines{"TesselApplicationStarter start DoLaunch", "TesselApplicationStarter end DoLaunch",
                        "Call BindAllMeta Start", "Call BindAllMeta End"};
const Lines InitializeLines{"TesselApplicationStarter start DoInitialize",
                            "Call DBInit Start",
                            "Call DBInit End",
                            "TesselApplicationStarter complete DBInit",
                            "TesselApplicationStarter complete SyncMasterData",
                            "TesselApplicationStarter end DoInitialize"};

// The first list is taken by value and extended, so the shared constants stay unchanged.
Lines Concat(Lines first, const Lines& second, const Lines& third = {})
{
    first.insert(first.end(), second.begin(), second.end());
    first.insert(first.end(), third.begin(), third.end());
    return first;
}

} // namespace

TEST_F(StartupTest, AFirstStartFromTheSplashRunsLaunchThenTheTitlesInitialiseAndDownloadsTheContent)
{
    ASSERT_EQ(Boot(SceneNames::Splash), BootScript::Outcome::Completed) << failure;
    // The server time line stands between the two phases when the start goes through the title. A
    // start directly in the map has no such line, which the test for that path checks.
    EXPECT_EQ(StartLines(),
              Concat(LaunchLines, {"TesselApplicationStarter complete SyncServerTime"}, InitializeLines));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), SceneNames::Map);
    EXPECT_EQ(Count("RemoteBundleDownload done"), 1);
    EXPECT_TRUE(PlayerInfoService::Info().IsAgreeServiceTerms);

    // The data folder survives the restart while the log begins empty, so a count of 0 below means
    // that this second start downloaded nothing.
    Restart();
    ASSERT_EQ(Boot(SceneNames::Splash), BootScript::Outcome::Completed) << failure;
    EXPECT_EQ(Count("RemoteBundleDownload done"), 0) << "a warm start has nothing to download";
    EXPECT_EQ(Count("ATT android非対象"), 1);
}

TEST_F(StartupTest, WithTheDeviceClockSetBackADayTheServicesRunOnTheServersClock)
{
    // The development server answers with its Date; the device's clock is a day behind it.
    const auto deviceNow = GameClock::DeviceNow();
    // Sets the device clock back by 86400 seconds. The server still answers with the real time, so
    // the offset should come out near +86400 and GetNow near the untouched deviceNow, each within
    // 60 seconds.
    GameClock::SetNow(deviceNow - 24 * 60 * 60);
    const auto outcome = Boot(SceneNames::Title);
    // The values are read before the clock is put back, and the assertions come after that. The
    // clock override and the offset are global, and a failing ASSERT returns at once, which would
    // otherwise leave them set for the tests that follow.
    const auto offset = GameClock::ServerOffset();
    const auto now = GameClock::GetNow();
    GameClock::SetNow(std::nullopt);
    GameClock::SetServerOffset(0);
    ASSERT_EQ(outcome, BootScript::Outcome::Completed) << failure;
    EXPECT_NEAR(static_cast<double>(offset), 24.0 * 60 * 60, 60);
    EXPECT_NEAR(static_cast<double>(now), static_cast<double>(deviceNow), 60);
    // The player's first records were made at the server's time: hearts full, none unlimited.
    EXPECT_NEAR(static_cast<double>(
                    TimeText::ToUnix(DataModel::PlayerCacheInstance().PlayerHeartEntity()->InfiniteDate)),
                static_cast<double>(deviceNow), 60);
    EXPECT_FALSE(HeartService::CurrentIsInfinite());
}

TEST_F(StartupTest, TheDownloadShowsTheBytesWrittenOfItsSizeUntilItIsDone)
{
    Engine::SceneManager::LoadSceneAsync(SceneNames::Title, Engine::LoadSceneMode::Single);
    // Steps the script here instead of calling Boot, because the progress text has to be looked at
    // between the steps.
    BootScript script(true);
    std::vector<std::string> shown;
    int pressableWhileDownloading = 0;
    RunUntil(*loop,
             [&]
             {
                 script.Step();
                 for (const auto& text : Engine::FindObjectsByType<Engine::Text>())
                 {
                     // A text is recorded only when it differs from the last one: 0.0, 0.0, 1.2
                     // gives two entries. The buttons are therefore examined once per change of
                     // the text, not on every frame.
                     if (text->GameObject()->Name() == "DownloadProgressText" &&
                         (shown.empty() || shown.back() != text->GetText()))
                     {
                         shown.push_back(text->GetText());
                         // The title's buttons take no press meanwhile (the debug menu's stays
                         // usable over every screen).
                         for (const auto& button : Engine::FindObjectsByType<Engine::Button>())
                         {
                             pressableWhileDownloading +=
                                 button->Interactable() && button->GameObject()->Name() != "DebugMenuButton" ? 1 : 0;
                         }
                     }
                 }
                 return script.Result() != BootScript::Outcome::Running;
             });
    // Zero means that no button other than the debug menu's was interactable at any recorded text.
    EXPECT_EQ(pressableWhileDownloading, 0);
    ASSERT_EQ(script.Result(), BootScript::Outcome::Completed) << script.FailureMessage();
    ASSERT_FALSE(shown.empty());
    // Bytes written of the size, never going back, ending full.
    const std::regex form(R"(ダウンロード中 (\d+\.\d)MB / (\d+\.\d)MB)");
    double before = 0;
    // Lives outside the loop so that the last match can be compared afterwards. A match refers
    // into the string it was made from, so the loop takes each text by reference; a copy would be
    // gone by then.
    std::smatch each;
    for (const auto& text : shown)
    {
        ASSERT_TRUE(std::regex_match(text, each, form)) << text;
        EXPECT_GE(std::stod(each[1]), before) << text;
        before = std::stod(each[1]);
    }
    // The two captures are compared as text: an ending of "3.0MB / 3.0MB" passes, "2.9MB / 3.0MB"
    // does not.
    EXPECT_EQ(each[1], each[2]) << "the bar ends full";
    EXPECT_GT(std::stod(each[2]), 0);
}

TEST_F(StartupTest, TheTitlesHelpRunsTheInitialisePhaseFirstAndOpensOverTheTitle)
{
    Engine::SceneManager::LoadSceneAsync(SceneNames::Title, Engine::LoadSceneMode::Single);
    std::shared_ptr<TitleSceneStarter> title;
    // Help is pressed only after the title has reached Ready by itself; no script presses anything
    // in this test.
    ASSERT_TRUE(RunUntil(*loop,
                         [&]
                         {
                             title = Engine::FindFirstObjectByType<TitleSceneStarter>();
                             return title && title->CurrentStep() == TitleSceneStarter::Step::Ready;
                         }));
    title->PressHelp();
    EXPECT_EQ(title->CurrentStep(), TitleSceneStarter::Step::Starting);
    std::shared_ptr<HelpPopup> help;
    ASSERT_TRUE(RunUntil(*loop,
                         [&]
                         {
                             // Closed terms are skipped, so Agree is called only on a popup that
                             // is still open.
                             if (auto terms = Engine::FindFirstObjectByType<ServiceTermsPopup>();
                                 terms && !terms->IsClosed())
                             {
                                 terms->Agree();
                             }
                             help = Engine::FindFirstObjectByType<HelpPopup>();
                             return static_cast<bool>(help);
                         }));
    // By the time the popup exists, the phase has ended exactly once, and the title is back at
    // Ready instead of having moved to the map.
    EXPECT_EQ(Count("TesselApplicationStarter end DoInitialize"), 1);
    EXPECT_EQ(title->CurrentStep(), TitleSceneStarter::Step::Ready);
    EXPECT_EQ(help->Body().rfind("■ " + HelpPopup::Entries().front().Title, 0), 0u);
    // A title that differs from the built-in one shows that the entries come from the loaded
    // master data and not from the fallback in the program.
    EXPECT_NE(HelpPopup::Entries().front().Title, HelpPopup::BuiltInEntries().front().Title)
        << "the help of the sample master data";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), SceneNames::Title);
}

TEST_F(StartupTest, StartingInAnotherSceneRunsBothPhasesAndDownloadsTheContentBeforeItBuildsItsContent)
{
    ASSERT_EQ(Boot(SceneNames::Map), BootScript::Outcome::Completed) << failure;
    // Entering at the map runs the same two phases without the title between them, so the list has
    // no server time line.
    EXPECT_EQ(StartLines(), Concat(LaunchLines, InitializeLines));
    const auto reports = Engine::FindObjectsByType<ISceneStartReport>();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0]->IsContentBuilt());
    EXPECT_EQ(Count("ContentStartCheck: downloading the content this scene needs"), 1);
    EXPECT_EQ(Count("RemoteBundleDownload done"), 1);
    EXPECT_NE(PlayerInfoService::Info().CurrentResourceVersion, "");
    EXPECT_NE(DataModel::PlayerCacheInstance().PlayerVersionEntity()->CurrentResourceVersion, "0");
}

TEST_F(StartupTest, StartingInAnotherSceneWithTheContentServerDownStopsWithTheErrorPopup)
{
    // Only the content address is changed, to a port where no content server runs. The game server
    // and the master data stay reachable, so the failure comes from the content download alone.
    Engine::Settings::Instance().Set("delivery.cdnBaseUrl", "http://127.0.0.1:1");
    ASSERT_EQ(Boot(SceneNames::Map), BootScript::Outcome::Failed);
    const auto reports = Engine::FindObjectsByType<ISceneStartReport>();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0]->IsContentBuilt());
    auto popup = Engine::FindFirstObjectByType<MessagePopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->PopupKind(), MessagePopup::Kind::Error);
}

TEST_F(StartupTest, RefusedTermsReloadTheTitleAndTheNextStartRunsTheWholePhaseAgain)
{
    // The script declines the terms, so the initialise phase logs its start but not its end.
    ASSERT_EQ(Boot(SceneNames::Title, false), BootScript::Outcome::TermsRefused) << failure;
    EXPECT_FALSE(PlayerInfoService::Info().IsAgreeServiceTerms);
    EXPECT_EQ(Count("TesselApplicationStarter start DoInitialize"), 1);
    EXPECT_EQ(Count("TesselApplicationStarter end DoInitialize"), 0);

    // No scene is loaded here: the second script goes on with the title that the refusal reloaded.
    BootScript again(true);
    RunUntil(*loop,
             [&]
             {
                 again.Step();
                 return again.Result() != BootScript::Outcome::Running;
             });
    ASSERT_EQ(again.Result(), BootScript::Outcome::Completed) << again.FailureMessage();
    // The log is still that of the first start, so the counts add up: the refused run and this one
    // make 2 initialise starts, with a single launch.
    EXPECT_EQ(Count("TesselApplicationStarter start DoInitialize"), 2);
    EXPECT_EQ(Count("TesselApplicationStarter start DoLaunch"), 1) << "launch runs once per process";
    EXPECT_TRUE(PlayerInfoService::Info().IsAgreeServiceTerms);
}

TEST_F(StartupTest, WithTheServerDownTheTitleShowsTheErrorPopupAndARetryCompletesOnceItIsBack)
{
    const auto port = server->Port();
    // Destroying the DevServer leaves the settings pointing at an address that no longer answers.
    server.reset();
    ASSERT_EQ(Boot(SceneNames::Title), BootScript::Outcome::Failed);
    auto popup = Engine::FindFirstObjectByType<MessagePopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Title(), "通信エラー");

    // The new server uses the same folder, so it keeps the state, but it may get another port.
    // PointAt has to follow before the retry.
    server = std::make_unique<DevServer>(data.Path());
    PointAt(server->Url());
    (void)port;
    // The popup is dismissed before the new script starts, so the retry begins from the title and
    // not from the old error.
    popup->Press();
    BootScript retry(true);
    RunUntil(*loop,
             [&]
             {
                 retry.Step();
                 return retry.Result() != BootScript::Outcome::Running;
             });
    EXPECT_EQ(retry.Result(), BootScript::Outcome::Completed) << retry.FailureMessage();
}

TEST_F(StartupTest, AQuitSavesTheMissionTablesAndARebootReplacesTheQuitSubscription)
{
    ASSERT_EQ(Boot(SceneNames::Map), BootScript::Outcome::Completed) << failure;
    // The starter is fetched after the reboot, and the initialise phase is run again before the
    // quit, so the save tested below belongs to the rebooted game.
    TesselApplicationStarter::Reboot();
    auto starter = TesselApplicationStarter::Starter::Instance();
    auto phase = starter->Initialize().Subscribe([](const ZQ::SceneLoom::StartStatus&) {});
    ASSERT_TRUE(RunUntil(*loop, [&] { return starter->IsCompletedInitialize(); }));
    phase.Dispose();

    auto& players = DataModel::PlayerCacheInstance();
    // Emptied first, so that the one record added here is all the quit has to save.
    players.PlayerMissionEntities().clear();
    PlayerMission mission;
    mission.PrimaryIndex = 1;
    mission.MissionId = 7;
    players.PlayerMissionEntities().push_back(mission);
    (*log)->Clear();
    Engine::Application::Quit();
    // One frame after the request gives the quit handling its chance to run.
    loop->RunFrame();

    // Emptied again before loading, so the record found below can only come from the database and
    // not from memory.
    players.PlayerMissionEntities().clear();
    players.LoadPlayerMissionEntities();
    ASSERT_EQ(players.PlayerMissionEntities().size(), 1u);
    EXPECT_EQ(players.PlayerMissionEntities()[0].MissionId, 7);
}

TEST_F(StartupTest, AForcedUpdateShowsTheVersionPopupWithTheStoreLinkAndTheSceneDoesNotStart)
{
    const auto masters = data.Path() / "masters";
    PackMasters(masters, "99.0.0");
    // The packed files lie in masters/master and the server's content root is masters, so they
    // answer under /content/master/. Only master.baseUrl moves to this second server; the other
    // requests still go to the fixture's own.
    DevServer masterServer(masters, masters);
    Engine::Settings::Instance().Set("master.baseUrl", masterServer.Url() + "/content/master/");

    // The phase ends at the master data: the map builds nothing, and only the version popup shows
    // (the player agrees to the terms when asked).
    Engine::SceneManager::LoadSceneAsync(SceneNames::Map, Engine::LoadSceneMode::Single);
    // Waits for either result, built or failed. If the scene started by mistake, the assertions
    // below would say so at once instead of the wait running to the frame limit.
    ASSERT_TRUE(RunUntil(
        *loop,
        []
        {
            if (auto terms = Engine::FindFirstObjectByType<ServiceTermsPopup>(); terms && !terms->IsClosed())
            {
                terms->Agree();
            }
            const auto reports = Engine::FindObjectsByType<ISceneStartReport>();
            return !reports.empty() && (reports[0]->IsContentBuilt() || reports[0]->Failure());
        }));
    const auto reports = Engine::FindObjectsByType<ISceneStartReport>();
    ASSERT_TRUE(reports[0]->Failure());
    EXPECT_FALSE(reports[0]->IsContentBuilt());
    // Failure() holds an exception pointer, so rethrowing it is how its type can be checked.
    EXPECT_THROW(std::rethrow_exception(reports[0]->Failure()), ForceUpdateRequired);
    EXPECT_EQ(Count("TesselApplicationStarter end DoInitialize"), 0);

    const auto popups = Engine::FindObjectsByType<MessagePopup>();
    ASSERT_EQ(popups.size(), 1u);
    // With exactly one message popup present, no general error popup has been stacked on the
    // version notice.
    auto popup = popups.front();
    EXPECT_FALSE(popup->IsClosed());
    EXPECT_EQ(popup->PopupKind(), MessagePopup::Kind::Version);
    EXPECT_EQ(popup->Title(), "アップデートのお知らせ");
    EXPECT_NE(popup->Message().find("https://apps.example.com/tessel/android"), std::string::npos);

    auto starter = TesselApplicationStarter::Starter::Instance();
    EXPECT_FALSE(starter->IsCompletedInitialize());
    // Pressing the button does not let the player past: the initialise phase stays incomplete.
    popup->Press();
    EXPECT_FALSE(starter->IsCompletedInitialize());
}

TEST_F(StartupTest, AMaintenanceAnswerShowsTheMaintenancePopupAndTheTitleIsReadyToStartAgain)
{
    // Stopped first, because assigning alone would start the new server while the old one still
    // ran on the same folder.
    server.reset();
    server = std::make_unique<DevServer>(data.Path(), std::string(TESSEL_BINARY_DIR) + "/content",
                                         std::vector<std::string>{"--maintenance"});
    PointAt(server->Url());
    ASSERT_EQ(Boot(SceneNames::Title), BootScript::Outcome::Failed);
    auto popup = Engine::FindFirstObjectByType<MessagePopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Title(), "メンテナンス中");
    // The answer is noticed on the title, ahead of the initialise phase, so the phase has not even
    // logged its start.
    EXPECT_EQ(Count("TesselApplicationStarter start DoInitialize"), 0)
        << "maintenance stops before the phase";
    auto title = Engine::FindFirstObjectByType<TitleSceneStarter>();
    ASSERT_TRUE(title);
    // The title stays blocked while the popup is open and becomes Ready in the press itself,
    // without a frame in between.
    EXPECT_NE(title->CurrentStep(), TitleSceneStarter::Step::Ready);

    popup->Press();
    EXPECT_EQ(title->CurrentStep(), TitleSceneStarter::Step::Ready);
    server.reset();
    server = std::make_unique<DevServer>(data.Path());
    PointAt(server->Url());
    // Play instead of Boot: the start goes on from the title already on screen, now against a
    // server that is not in maintenance.
    EXPECT_EQ(Play(), BootScript::Outcome::Completed) << failure;
}

TEST_F(StartupTest, ADataResetReadsTheReplacedDatabaseAndLeavesTheContentAndTheInitialisePhaseToRunAgain)
{
    ASSERT_EQ(Boot(SceneNames::Title), BootScript::Outcome::Completed) << failure;
    auto starter = TesselApplicationStarter::Starter::Instance();
    auto& players = DataModel::PlayerCacheInstance();
    const auto database = DBConfigProvider::DBPath();
    const auto replacement = data.Path() / "migrated.db";

    // A redeemed migration puts another database in place of the open one, then resets.
    for (const bool mapTutorialDone : {false, true})
    {
        SCOPED_TRACE(mapTutorialDone ? "map tutorial completed" : "map tutorial not completed");
        if (mapTutorialDone)
        {
            TutorialService::Complete("Map");
        }
        PlayerInfoService::Info().OpeningState = "5";
        // Marks the two databases: the copy is taken with 42 and the open one is then saved with
        // 1. Once the copy has replaced it, reading 42 shows the new file was opened, while 1
        // would be the old cache or file.
        PlayerInfoService::Info().LoginCount = 42;
        PlayerInfoService::Save();
        std::filesystem::copy_file(database, replacement, std::filesystem::copy_options::overwrite_existing);
        PlayerInfoService::Info().LoginCount = 1;
        PlayerInfoService::Save();
        // The rename replaces the file while the game still has its database open, so the reset
        // has to open it anew to see the other records.
        std::filesystem::rename(replacement, database);
        ASSERT_TRUE(starter->IsCompletedInitialize());

        TesselApplicationStarter::DataReset();
        EXPECT_EQ(PlayerInfoService::Info().LoginCount, 42)
            << "the cache holds the replaced database's records";
        EXPECT_FALSE(starter->IsCompletedInitialize());

        // The cache is emptied and filled from the database, so the checks that follow are about
        // stored values and not only about memory.
        players.Clear();
        players.LoadAll();
        // With the map tutorial not completed the reset takes the state from "5" back to "4"; with
        // it completed "5" stays.
        EXPECT_EQ(PlayerInfoService::Info().OpeningState, mapTutorialDone ? "5" : "4");
        EXPECT_EQ(PlayerInfoService::Info().CurrentResourceVersion, "");
        ASSERT_TRUE(players.PlayerVersionEntity());
        EXPECT_EQ(players.PlayerVersionEntity()->AppVersion, "0.0.0");
        EXPECT_EQ(players.PlayerVersionEntity()->GameVersion, 0);

        // The downloaded content is gone and the provider answers for what is left.
        auto difference = Engine::StartTask(GameProvider().Agent().FetchAssetBundleUpdateDifference());
        ASSERT_TRUE(RunUntil(*loop, [&] { return difference.IsDone(); }));
        EXPECT_TRUE(difference.Result().HasDifference());

        // Completes the phase again, which the next pass requires before its own reset.
        ASSERT_TRUE(Initialize());
    }
    // One start from Boot and one from Initialize in each of the two passes make 3. The reset does
    // not run the launch phase again.
    EXPECT_EQ(Count("TesselApplicationStarter start DoInitialize"), 3);
    EXPECT_EQ(Count("TesselApplicationStarter start DoLaunch"), 1);
}

TEST_F(StartupTest, TheMigrationPopupIssuesAMigrationRefusesItOnTheSameDeviceAndRedeemsItOnAnother)
{
    const std::string poolId = "ap-northeast-1:6d5c4b3a-2918-4756-a4b3-c2d1e0f9a8b7";
    const std::string bucket = "tessel-game-test-storage";
    S3rverPeer storage({bucket});
    // The start made by the constructor is ended before the server and the storage settings
    // change, so the start below sees only the new ones.
    EndProcess();
    server = std::make_unique<DevServer>(data.Path(), std::string(TESSEL_BINARY_DIR) + "/content",
                                         std::vector<std::string>{"--identity-pool-id", poolId});
    PointAt(server->Url());
    // These come after PointAt, which would clear them. Storage goes to the local S3 peer and
    // identities to the development server. With no retries, a refused upload or download shows at
    // once.
    auto& settings = Engine::Settings::Instance();
    settings.Set("storage.s3Endpoint", storage.Endpoint());
    settings.Set("storage.pathStyle", true);
    settings.Set("storage.identityEndpoint", server->Url() + "/identity");
    settings.Set("storage.identityPoolId", poolId);
    settings.Set("storage.bucket", bucket);
    settings.Set("storage.maxRetryCount", 0);
    // The storage client keeps the endpoint it was first set up with for the process.
    Courier::AwsClient::ResetForTests();
    StartProcess();
    ASSERT_EQ(Boot(SceneNames::Map), BootScript::Outcome::Completed) << failure;
    // A player's database of some size: the upload of a nearly empty one is refused.
    auto& store = DataModel::Instance().Store();
    store.Execute("CREATE TABLE filler(bytes BLOB)");
    store.Execute("INSERT INTO filler VALUES(randomblob(600000))");

    auto popup = MigrationPopup::Show();
    ASSERT_TRUE(popup);
    popup->PressIssue();
    // The press only begins the work, which goes on over the following frames; IsBusy turning
    // false is the sign that it has ended, well or not.
    EXPECT_TRUE(popup->IsBusy());
    RunUntil(*loop, [&] { return !popup->IsBusy(); });
    EXPECT_FALSE(Engine::FindFirstObjectByType<MessagePopup>()) << "no error popup";
    // A reference into the popup, good only while the popup lives. The second device uses a copy
    // taken before the popup is closed.
    const auto& issued = popup->Issued();
    EXPECT_EQ(issued.Password.size(), 12u);
    EXPECT_FALSE(issued.UserId.empty());
    EXPECT_NE(popup->InfoText().find("パスワード: " + issued.Password), std::string::npos);
    // The password is also the name of the stored object, so this looks for the uploaded database
    // as a file in the peer's folder.
    EXPECT_TRUE(std::filesystem::exists(storage.Folder() / bucket / "tessel/vantor/data_migration/prd" /
                                        (issued.Password + ".db._S3rver_object")));

    // Typed into the popup's fields, the device's own migration is refused with the migration's
    // texts, and the device keeps its data.
    Engine::EventSystem::SetFocus(popup->UserIdInput());
    Engine::EventSystem::TextInput(issued.UserId);
    Engine::EventSystem::SetFocus(popup->PasswordInput());
    Engine::EventSystem::TextInput(issued.Password);
    popup->PressRedeem();
    RunUntil(*loop, [&] { return !popup->IsBusy(); });
    auto refusal = Engine::FindFirstObjectByType<MessagePopup>();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->Title(), ErrorMessage::FailedTitle);
    EXPECT_EQ(refusal->Message(), ErrorMessage::SameAppSubTitle + "\n" + ErrorMessage::CheckInputDescription);
    // No reboot was logged, so the refusal came before any data was reset.
    EXPECT_EQ(Count("[DataReset] invoke Reboot"), 0);
    EXPECT_FALSE(popup->IsClosed());
    const auto accountA = DataModel::PlayerCacheInstance().PlayerAccountEntity()->UserId;
    const auto issuedA = issued;
    popup->PressClose();

    // A second device: its own data folder and account. Redeeming moves A's data and account to
    // it, the game resets its data and the notice goes back to the title.
    Engine::Paths::SetPersistentDataPath(data.Path() / "device2");
    Engine::PlayerPrefs::Reload();
    Restart();
    ASSERT_EQ(Boot(SceneNames::Map), BootScript::Outcome::Completed) << failure;
    ASSERT_NE(DataModel::PlayerCacheInstance().PlayerAccountEntity()->UserId, accountA);
    auto second = MigrationPopup::Show();
    ASSERT_TRUE(second);
    Engine::EventSystem::SetFocus(second->UserIdInput());
    Engine::EventSystem::TextInput(issuedA.UserId);
    Engine::EventSystem::SetFocus(second->PasswordInput());
    Engine::EventSystem::TextInput(issuedA.Password);
    second->PressRedeem();
    RunUntil(*loop, [&] { return !second->IsBusy(); });
    auto done = Engine::FindFirstObjectByType<MessagePopup>();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->PopupKind(), MessagePopup::Kind::Notice) << done->Title() << ": " << done->Message();
    // The restart began a new log, so this counts the reset of the second device alone.
    EXPECT_EQ(Count("[DataReset] invoke Reboot"), 1);
    EXPECT_EQ(DataModel::PlayerCacheInstance().PlayerAccountEntity()->UserId, accountA);
    done->Press();
    EXPECT_TRUE(
        RunUntil(*loop, [] { return Engine::SceneManager::GetActiveScene().Name() == SceneNames::Title; }));

    // The second device's next start signs in as A's account, with its own login.
    Restart();
    ASSERT_EQ(Boot(SceneNames::Map), BootScript::Outcome::Completed) << failure;
    EXPECT_EQ(DataModel::PlayerCacheInstance().PlayerAccountEntity()->UserId, accountA);

    // The first device's login moved with its data: its start tells the player, resets its
    // migration and begins again with an account of its own.
    Engine::Paths::SetPersistentDataPath(data.Path() / "data");
    Engine::PlayerPrefs::Reload();
    Restart();
    // Back in the first folder, the start has to stop: the account stored here was redeemed
    // elsewhere. The failure text is the popup's title and message joined by ": ".
    ASSERT_EQ(Boot(SceneNames::Map), BootScript::Outcome::Failed);
    EXPECT_EQ(failure, std::string(TesselApplicationStarter::MigratedElsewhereTitle) + ": " +
                           TesselApplicationStarter::MigratedElsewhereMessage);
    EXPECT_EQ(Count("ValidateSelfMigrationCount: UsedMigrationData"), 1);
    auto told = Engine::FindFirstObjectByType<MessagePopup>();
    ASSERT_TRUE(told);
    told->Press();
    EXPECT_TRUE(
        RunUntil(*loop, [] { return Engine::SceneManager::GetActiveScene().Name() == SceneNames::Title; }));
    // After the notice was pressed and the title came back, a further start on the same folder
    // completes. Its account differs from A's, so the moved account stays with the second device.
    Restart();
    ASSERT_EQ(Boot(SceneNames::Map), BootScript::Outcome::Completed) << failure;
    EXPECT_NE(DataModel::PlayerCacheInstance().PlayerAccountEntity()->UserId, accountA);
}
