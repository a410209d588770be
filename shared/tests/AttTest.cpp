/*
 * Drives the ATT popups through their buttons on a stepped frame loop and checks what becomes
 * visible and what gets published. The fixture creates a scene, registers the templates and only
 * then fetches the two managers, whose state the tests share within one case. A request goes to
 * one manager, the other shows a popup on its canvas, and a click starts a hide that ends some
 * frames later. Because the animations take time, each test runs enough frames before it looks at
 * the canvas again.
 */
#include "shared/ATT/AttManager.h"
#include "shared/ATT/AttPopupManager.h"
#include "shared/ATT/AttTemplates.h"

#include "engine/Scenes/SceneManager.h"
#include "engine/tests/support/LoopFixture.h"

using ATT::AttPopupManager;

namespace
{
constexpr float Step = 0.125f; // popups show in 0.25 s and hide in 0.2 s

class AttTest : public LoopFixture
{
protected:
    AttTest()
    {
        Engine::SceneManager::CreateScene("Title");
        ATT::RegisterAttTemplates();
        manager = ATT::AttManager::I();
        popups = AttPopupManager::I();
        // Statuses are kept as text in arrival order, so a test can compare the whole sequence, or
        // show that nothing was published.
        popups->popupStatusAsObservable().Subscribe([this](bool status)
                                                    { reports.push_back(status ? "true" : "false"); });
    }

    // Reads the popup's own flag; the canvas has a separate one, checked through CanvasActive().
    bool Active(const std::shared_ptr<ATT::AttBasePopup>& popup) const
    {
        return popup->GameObject()->ActiveSelf();
    }
    bool CanvasActive() const { return popups->canvasObject->ActiveSelf(); }

    std::shared_ptr<ATT::AttManager> manager;
    std::shared_ptr<AttPopupManager> popups;
    std::vector<std::string> reports;
};
} // namespace

TEST_F(AttTest, SingletonsComeFromTheirTemplatesAndSurviveSceneLoads)
{
    ASSERT_TRUE(manager && popups);
    EXPECT_EQ(ATT::AttManager::I(), manager);
    // No scene is loaded here. The check is that the manager's object lives outside the active
    // scene.
    EXPECT_FALSE(manager->GameObject()->GetScene() == Engine::SceneManager::GetActiveScene());
    EXPECT_FALSE(CanvasActive());
    manager->SetMasterData(ATT::AttMasterData());
    EXPECT_EQ(popups->popupPrePermission->titleText->GetText(), "【お願い】広告の最適化について");
    EXPECT_EQ(popups->popupPrePermission->acceptText->GetText(), "OK");
    EXPECT_FALSE(popups->popupPrePermission->appBase->ActiveSelf()); // empty app text
    EXPECT_EQ(manager->GetAttStatus(), ATT::AttStatus::AUTHORIZED);
    EXPECT_EQ(manager->GetIdfa(), "");
}

TEST_F(AttTest, ThePrePermissionAcceptHidesThePopupAndThenTheCanvas)
{
    manager->SetMasterData(ATT::AttMasterData());
    manager->ShowAttPopupPrePermission();
    EXPECT_TRUE(CanvasActive());
    EXPECT_TRUE(Active(popups->popupPrePermission));
    EXPECT_FALSE(Active(popups->popupAlert));
    // Three frames make 0.375 s, past the 0.25 s show, so the click meets a fully shown popup.
    loop.RunFrames(3, Step);
    popups->popupPrePermission->acceptButton->Click();
    // One frame covers 0.125 s of the 0.2 s hide; the two after it reach 0.375 s and end it.
    loop.RunFrame(Step);
    EXPECT_TRUE(CanvasActive()); // still hiding
    loop.RunFrames(2, Step);
    EXPECT_FALSE(CanvasActive());
    EXPECT_TRUE(reports.empty());
}

TEST_F(AttTest, TheAlertReportsBeforeItsHideEndsAndLeadsToTheForDeniedVideo)
{
    manager->ShowAttPopupAlert();
    loop.RunFrames(3, Step);
    popups->popupAlert->closeButton->Click();
    // The status arrives inside the click, before another frame runs, while the canvas waits for
    // the hide.
    EXPECT_EQ(reports, (std::vector<std::string>{"false"}));
    EXPECT_TRUE(CanvasActive());
    loop.RunFrames(3, Step);
    EXPECT_FALSE(CanvasActive());

    manager->ShowAttPopupAlert();
    loop.RunFrames(3, Step);
    popups->popupAlert->acceptButton->Click();
    loop.RunFrames(3, Step);
    EXPECT_TRUE(Active(popups->popupForDenied));
    EXPECT_FALSE(Active(popups->popupAlert));
    EXPECT_TRUE(popups->videoPlayer->player->IsPlaying());
    EXPECT_TRUE(popups->videoPlayer->image->Texture());
    popups->popupForDenied->acceptButton->Click();
    // Both runs together publish two statuses: false from the close button and a single true from
    // the accept path.
    EXPECT_EQ(reports, (std::vector<std::string>{"false", "true"}));
    EXPECT_FALSE(popups->videoPlayer->player->IsPlaying());
    EXPECT_TRUE(CanvasActive());
    loop.RunFrames(3, Step);
    EXPECT_FALSE(CanvasActive());
}

TEST_F(AttTest, PopupSetActiveIgnoresUnknownTypesAndInactivePopupsCallBackAtOnce)
{
    popups->PopupSetActive(AttPopupManager::AttPopupType::ALERT);
    // No popup type has the value 7. The call must leave the alert showing instead of switching
    // everything off.
    popups->PopupSetActive(static_cast<AttPopupManager::AttPopupType>(7));
    EXPECT_TRUE(Active(popups->popupAlert));
    EXPECT_FALSE(Active(popups->popupPrePermission));
    EXPECT_FALSE(Active(popups->popupForDenied));

    int called = 0;
    // An inactive popup can't animate, yet the callback still runs, within the call, so a caller
    // waiting for the end isn't left hanging.
    popups->popupForDenied->Play("Show", [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Error, "PopupForDenied is inactive. animation 'Show' is skipped."));
}

TEST_F(AttTest, TheOperatingSystemAnswerBecomesAStatus)
{
    std::vector<std::pair<ATT::AttStatus, bool>> statuses;
    manager->AttPopupAsObservable().Subscribe(
        [&](const ATT::AttStatusDto& dto)
        { statuses.emplace_back(dto.attStatus, dto.isAuthorizationTriggered); });
    manager->OnRequestAuthorizationFinished("DENIED");
    manager->OnRequestAuthorizationFinished("AUTHORIZED");
    // An unknown answer throws before anything is emitted, which is why the list below holds two
    // entries after three calls.
    EXPECT_THROW(manager->OnRequestAuthorizationFinished("MAYBE"), std::invalid_argument);
    EXPECT_EQ(statuses, (std::vector<std::pair<ATT::AttStatus, bool>>{{ATT::AttStatus::DENIED, false},
                                                                      {ATT::AttStatus::AUTHORIZED, true}}));
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "【ATT】 AttRequest CallBack:DENIED"));
    // Has to come before SetMasterData: without the data the call only logs that it is not set.
    manager->ShowAttPopup();
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "【ATT】 Not set master data."));
    manager->SetMasterData(ATT::AttMasterData());
    manager->ShowAttPopup();
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "【ATT】 ShowAttPopup"));
}
