/*
 * Drives the stage map as a player would, by building it, pressing named buttons, reading named
 * texts and then checking what the services hold. The fixture starts each test with hearts set up,
 * today's login bonus already taken and no money, so a test adds only the state it is about. Time
 * stands still until a test moves the game clock, and popups and scene changes need frames to be
 * run before their effect is checked. The list of sent action logs is shared by setup and checks,
 * so several tests clear it just before the part they judge.
 */
#include "game/LoginBonus/LoginBonusPopup.h"
#include "game/Map/MapView.h"
#include "game/Popups/OutOfHeartsPopup.h"
#include "game/Popups/ChoicePopup.h"
#include "game/Scenes/InGameContext.h"
#include "game/Scenes/SceneNames.h"
#include "game/Shop/ShopPopup.h"
#include "game/StageFlow/PreStagePopup.h"
#include "game/tests/support/OutGameFixture.h"

#include "services/Fluffer/EquipFlufferService.h"
#include "services/GiftBox/GiftBoxService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/BoostItemService.h"
#include "services/Item/ItemService.h"
#include "services/LoginBonus/LoginBonusService.h"
#include "services/Stage/StageService.h"
#include "services/Time/GameClock.h"

#include "engine/Scenes/FindObjects.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

#include <gtest/gtest.h>

using namespace Tessel;

namespace
{

class MapViewTest : public Testing::OutGameFixture
{
protected:
    // The player has had today's login bonuses already, and spent the money they paid.
    MapViewTest()
    {
        HeartService::InitializeHeart();
        EquipFlufferService::Initialize(Now);
        // A map built on a day whose bonus is still open greets with a popup, which would get in
        // the way of the tests that press stage buttons.
        LoginBonusService::ReceiveToday(Now);
        // Consumes exactly the amount held, so the balance is 0 whatever the bonuses paid, and the
        // prices checked later can be read straight from the balance.
        ItemService::Consume(ItemType::Money, ItemService::Amount(ItemType::Money));
    }

    // With no stage given, the map focuses on the latest open stage, which is 3 and 21 in the
    // tests below.
    static std::shared_ptr<MapView> Build(int focusStageId = 0)
    {
        return MapView::Build(MapContext{focusStageId});
    }

    // Null until a scene with a recorder for this context is active, so let the scene change run
    // its frames first and assert the result before reading it.
    std::shared_ptr<InGameContext> OpenedInGame()
    {
        auto recorder = Engine::FindFirstObjectByType<Testing::ContextRecorder<InGameContext>>();
        return recorder ? recorder->Context() : nullptr;
    }
};

} // namespace

TEST_F(MapViewTest, StagesOpenOneAfterAnotherWithTheirBestStarsAndTheLatestOpenMarked)
{
    // A score of 8000 earns three stars and 3500 earns one. The failed attempt at stage 3 earns
    // none and leaves stage 4 locked.
    StageService::FinishStage(1, 8000, true);
    StageService::FinishStage(2, 3500, true);
    StageService::FinishStage(3, 100, false);
    // Dropped so that the emptiness check below speaks only of the press on the locked stage.
    sent.clear();
    auto map = Build();
    const auto& stages = map->Stages();
    ASSERT_EQ(stages.size(), 20u);
    for (std::size_t i = 0; i < stages.size(); ++i)
    {
        EXPECT_EQ(stages[i].StageId, static_cast<int>(i) + 1);
        // Indexes 0 to 2 are stages 1 to 3: the two that were cleared and the one that the second
        // clear opened.
        EXPECT_EQ(stages[i].IsOpen, i < 3) << "stage " << stages[i].StageId;
    }
    EXPECT_EQ(TextOf("Stars"), "★★★") << "the first stage's stars";
    EXPECT_EQ(stages[0].Star, 3);
    EXPECT_EQ(stages[1].Star, 1);
    EXPECT_EQ(stages[2].Star, 0);
    EXPECT_EQ(map->FocusStageId(), 3);

    // A locked stage does not start; a notice says what opens it.
    ASSERT_TRUE(Click("MapStageButton4"));
    auto notice = OpenMessage();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Title(), "ステージ4はまだ遊べません");
    EXPECT_EQ(notice->Message(), "ステージ3をクリアすると開きます。");
    // The tests run in the scene named "Screen", so finding it still active after some frames
    // means that no stage was started.
    EXPECT_EQ(ActiveSceneAfterFrames(), "Screen");
    EXPECT_TRUE(sent.empty());

    // Back from a clear that opened the next stage, the focus is on that one; back from a stage
    // replayed, or one not cleared, it stays.
    EXPECT_EQ(MapStages::FocusOf(stages, 2), 3);
    // Stage 1 is cleared too, but the stage after it is not the newest open one, so this counts as
    // a replay.
    EXPECT_EQ(MapStages::FocusOf(stages, 1), 1);
    EXPECT_EQ(MapStages::FocusOf(stages, 3), 3);
    EXPECT_EQ(MapStages::FocusOf(stages, 5), 3) << "a locked focus falls back to the latest open stage";
}

TEST_F(MapViewTest, AMapLongerThanTheScreenScrollsByDragAndWheelWithTheFocusInView)
{
    std::vector<StageEntity> stages(DataModel::IngameCacheInstance().Entities<StageEntity>());
    ASSERT_FALSE(stages.empty());
    const auto first = stages.front();
    // Continues the numbering after the existing stages, which relies on their ids running from 1
    // without gaps. Each new stage is a copy of the first with only its id changed.
    for (int id = static_cast<int>(stages.size()) + 1; id <= 30; ++id)
    {
        auto added = first;
        added.StageId = id;
        stages.push_back(added);
    }
    Put(stages);
    // Clearing 1 to 20 in order leaves 21 as the latest open stage, far enough up the map that
    // stage 1 is out of view.
    for (int id = 1; id <= 20; ++id)
    {
        StageService::FinishStage(id, 100, true);
    }
    sent.clear();
    auto map = Build();
    ASSERT_EQ(map->Stages().size(), 30u);
    EXPECT_EQ(map->FocusStageId(), 21);
    const auto& scroller = map->Scroller();
    // The scrolling checks below would prove nothing if the whole map fitted on the screen.
    ASSERT_GT(scroller.MaxOffset(), 0);
    // The frame of the scroll area stays put while its content moves, so it is read once. The
    // buttons' rectangles have to be read again after every scroll.
    const auto view = Engine::ScreenRectOf(*Find("MapScroll"));
    auto focus = Engine::ScreenRectOf(*Find("MapStageButton21"));
    EXPECT_TRUE(view.Contains(focus.Center())) << "the focus stage is in view";
    EXPECT_FALSE(view.Contains(Engine::ScreenRectOf(*Find("MapStageButton1")).Center()));

    // A drag down the screen brings the stages above into view, and never past the top.
    const auto start = view.Center();
    const float before = scroller.Offset();
    Engine::EventSystem::PointerDown(0, start);
    // Screen y grows upwards, so -300 is a drag down. It adds 300 to the offset, held at the
    // maximum: from 500 with a maximum of 700, it would end at 700.
    Engine::EventSystem::PointerMove(0, start + Engine::Vector2{0, -300});
    Engine::EventSystem::PointerUp(0, start + Engine::Vector2{0, -300});
    EXPECT_FLOAT_EQ(scroller.Offset(), std::min(before + 300, scroller.MaxOffset()));
    EXPECT_EQ(ActiveSceneAfterFrames(), "Screen") << "a drag over a stage does not start it";
    EXPECT_TRUE(sent.empty());

    // The wheel turned towards the player goes down to the first stage, which can then be played.
    for (int turn = 0; turn < 40; ++turn)
    {
        Engine::EventSystem::Scroll(start, {0, -1});
    }
    // Offset 0 is the end of the map where stage 1 sits, and turning further must not take it
    // below that.
    EXPECT_FLOAT_EQ(scroller.Offset(), 0);
    EXPECT_TRUE(view.Contains(Engine::ScreenRectOf(*Find("MapStageButton1")).Center()));
    for (int turn = 0; turn < 100; ++turn)
    {
        Engine::EventSystem::Scroll(start, {0, 1});
    }
    EXPECT_FLOAT_EQ(scroller.Offset(), scroller.MaxOffset());
    EXPECT_TRUE(view.Contains(Engine::ScreenRectOf(*Find("MapStageButton30")).Center()));
}

TEST_F(MapViewTest, TheLoginBonusGreetsTheFirstVisitOfADayOnly)
{
    // One day is 86400 seconds. The bonus taken in the constructor was the first day's, so this
    // visit gets the second day's.
    const auto tomorrow = Now + 24 * 60 * 60;
    GameClock::SetNow(tomorrow);
    Build();
    auto popup = Engine::FindFirstObjectByType<LoginBonusPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Message(), "2日目: 手数+3 ×1 を受け取りました!");
    // The reward is already held while the popup is still open; closing it is not what grants it.
    EXPECT_EQ(BoostItemService::Amount(1), 1);
    // The special bonus follows once the first is closed.
    ASSERT_TRUE(Click("LoginBonusCloseButton"));
    loop.RunFrames(2);
    auto special = Engine::FindFirstObjectByType<LoginBonusPopup>();
    // A closed popup might still be found, so the second one must be both open and a different
    // object from the first.
    ASSERT_TRUE(special && !special->IsClosed());
    EXPECT_NE(special, popup);
    ASSERT_TRUE(Click("LoginBonusCloseButton"));
    loop.RunFrames(2);
    EXPECT_FALSE(popups->HasPopup());

    Build();
    loop.RunFrames(2);
    EXPECT_FALSE(popups->HasPopup()) << "a second visit the same day";
}

TEST_F(MapViewTest, AStageStartsFromItsPreStagePopupWhichSpendsTheHeartOnlyOnStart)
{
    Build();
    EXPECT_EQ(TextOf("MapHeartCount"), "5/5");
    EXPECT_EQ(TextOf("MapHeartTime"), "満タン");
    EXPECT_EQ(TextOf("BalanceMoney"), "ゴールド 0");

    // Cancelling spends nothing.
    ASSERT_TRUE(Click("MapStageButton1"));
    auto popup = OpenPopup<PreStagePopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf("PreStageTitle"), "ステージ 1");
    EXPECT_NE(TextOf("PreStagePower").find("パーティのパワー 30"), std::string::npos) << TextOf("PreStagePower");
    ASSERT_TRUE(Click("PreStageCancelButton"));
    EXPECT_TRUE(popup->IsClosed());
    loop.RunFrames(2);
    EXPECT_EQ(HeartService::CurrentHeartCount(), 5);

    // A boost the player has none of is bought with money when chosen, and used on start.
    ItemService::Add(ItemType::Money, 120);
    ASSERT_TRUE(Click("MapStageButton1"));
    ASSERT_TRUE(Click(PreStagePopup::BoostButtonName(BoostItemType::Move3)));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 20);
    ASSERT_TRUE(Click(PreStagePopup::BoostButtonName(BoostItemType::Rainbow)));
    EXPECT_EQ(TextOf("PreStageNotice"), "ゴールドが足りません。");
    EXPECT_EQ(OpenPopup<PreStagePopup>()->ChosenBoosts(), std::vector<BoostItemType>{BoostItemType::Move3});
    // Choosing a boost costs money at once, while the heart is untouched until the start button is
    // pressed.
    EXPECT_EQ(HeartService::CurrentHeartCount(), 5);
    ASSERT_TRUE(Click("PreStageStartButton"));
    EXPECT_EQ(HeartService::CurrentHeartCount(), 4);
    EXPECT_EQ(BoostItemService::Amount(1), 0);
    // The second number matches the hearts left, 4 of 5. Being the only entry, it also shows that
    // neither the cancelled popup nor the purchase logged anything.
    EXPECT_EQ(sent, (std::vector<Testing::SentActionLog>{{ActionLogType::UseHeart, {"1,4"}}}));
    EXPECT_EQ(ActiveSceneAfterFrames(), SceneNames::InGame);
    auto context = OpenedInGame();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->Data.StageId(), 1);
    EXPECT_EQ(context->Data.BoostItemTypeList(), std::vector<BoostItemType>{BoostItemType::Move3});
}

TEST_F(MapViewTest, TheTimeToTheNextHeartCountsDownOnFrameTime)
{
    HeartService::UseHeart();
    Build();
    EXPECT_EQ(TextOf("MapHeartCount"), "4/5");
    EXPECT_EQ(TextOf("MapHeartTime"), "次のハートまで 30:00");
    // The clock and the frames are moved separately. The clock gives the value, 1800 - 61 = 1739
    // seconds or 28:59, and 61 frames of 1/60 second let just over a second of frame time pass, so
    // that the label refreshes.
    GameClock::SetNow(Now + 61);
    loop.RunFrames(61, 1.0f / 60);
    EXPECT_EQ(TextOf("MapHeartTime"), "次のハートまで 28:59");
    // 10805 seconds: the hours appear in front and the minutes are then padded to two digits.
    EXPECT_EQ(MapView::FormatDuration(3 * 3600 + 5), "3:00:05");
}

TEST_F(MapViewTest, WithoutAHeartAPopupSaysWhenTheNextComesAndTheMapStays)
{
    for (int i = 0; i < 5; ++i)
    {
        HeartService::UseHeart();
    }
    sent.clear();
    Build();
    EXPECT_EQ(Find("HeartIcon")->GetComponent<Engine::Image>()->Color().a, 150.0f / 255) << "shown empty";
    ASSERT_TRUE(Click("MapStageButton1"));
    ASSERT_TRUE(Click("PreStageStartButton"));
    auto popup = OpenPopup<OutOfHeartsPopup>();
    ASSERT_TRUE(popup);
    // Five hearts are missing, yet the time is that of the next one alone, not of the full
    // recovery.
    EXPECT_EQ(TextOf("OutOfHeartsTime"), "次のハートまで 30:00");
    EXPECT_EQ(Find("InfiniteHeartUseButton"), nullptr) << "no unlimited-heart item held";
    EXPECT_EQ(ActiveSceneAfterFrames(), "Screen");
    EXPECT_EQ(HeartService::CurrentHeartCount(), 0);
    EXPECT_TRUE(sent.empty());

    // The countdown ticks while the popup waits.
    GameClock::SetNow(Now + 75);
    loop.RunFrames(2);
    EXPECT_EQ(TextOf("OutOfHeartsTime"), "次のハートまで 28:45");

    // The popup covers the map: a press goes to it, not to the stage under it. Waiting closes it
    // (back to the pre-stage popup); a second start offers the heart shop again.
    ASSERT_TRUE(Click("OutOfHeartsWaitButton"));
    EXPECT_TRUE(popup->IsClosed());
    loop.RunFrames(2);
    ASSERT_TRUE(OpenPopup<PreStagePopup>());
    ASSERT_TRUE(Click("PreStageStartButton"));
    ASSERT_TRUE(Click("OutOfHeartsShopButton"));
    auto shop = OpenPopup<ShopPopup>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->ShownPage(), ShopPopup::Page::Hearts);
    EXPECT_EQ(TextOf("ShopTitle"), "ハートショップ");
}

TEST_F(MapViewTest, AnUnlimitedHeartItemHeldInTheGiftBoxRefillsFromTheOutOfHeartsPopup)
{
    for (int i = 0; i < 5; ++i)
    {
        HeartService::UseHeart();
    }
    // The item lies in the gift box and is not received first; the popup offers it from there, and
    // using it takes the gift out of the box.
    GiftBoxService::Add({ItemType::InfiniteHeart, 1, 0, 1}, "Gift", Now, Now + 1000);
    Build();
    ASSERT_TRUE(Click("MapStageButton1"));
    ASSERT_TRUE(Click("PreStageStartButton"));
    auto popup = OpenPopup<OutOfHeartsPopup>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(Click("InfiniteHeartUseButton"));
    EXPECT_TRUE(popup->IsClosed());
    EXPECT_TRUE(HeartService::CurrentIsInfinite());
    // One use gives 30 minutes, 1800 seconds, of unlimited hearts.
    EXPECT_EQ(HeartService::LastInfiniteTime(), Now + 30 * 60);
    EXPECT_EQ(GiftBoxService::Count(Now), 0u);
    loop.RunFrames(2);
    // Using the item does not start the stage by itself. The pre-stage popup is still open
    // underneath, and its start button now works without a counted heart.
    ASSERT_TRUE(Click("PreStageStartButton"));
    EXPECT_EQ(ActiveSceneAfterFrames(), SceneNames::InGame);
}

TEST_F(MapViewTest, TheGachaButtonOpensTheGachaScene)
{
    Build();
    ASSERT_TRUE(Click("MapGachaButton"));
    EXPECT_EQ(ActiveSceneAfterFrames(), SceneNames::Gacha);
}
