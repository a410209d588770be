#include "game/Map/MapView.h"
#include "game/Popups/ChoicePopup.h"
#include "game/Scenes/InGameContext.h"
#include "game/Scenes/SceneNames.h"
#include "game/Shop/ShopPopup.h"
#include "game/StageFlow/PreStagePopup.h"
#include "game/tests/support/OutGameFixture.h"

#include "services/Fluffer/EquipFlufferService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/BoostItemService.h"
#include "services/Item/ItemService.h"
#include "services/Stage/StageService.h"
#include "services/Time/GameClock.h"

#include "engine/Scenes/FindObjects.h"
#include "engine/Scenes/SceneManager.h"

#include <gtest/gtest.h>

using namespace Tessel;

namespace
{

class MapViewTest : public Testing::OutGameFixture
{
protected:
    MapViewTest()
    {
        HeartService::InitializeHeart();
        EquipFlufferService::Initialize(Now);
    }

    static std::shared_ptr<MapView> Build(int focusStageId = 0)
    {
        return MapView::Build(MapContext{focusStageId});
    }

    std::shared_ptr<InGameContext> OpenedInGame()
    {
        auto recorder = Engine::FindFirstObjectByType<Testing::ContextRecorder<InGameContext>>();
        return recorder ? recorder->Context() : nullptr;
    }
};

} // namespace

TEST_F(MapViewTest, StagesOpenOneAfterAnotherWithTheirBestStarsAndTheLatestOpenMarked)
{
    StageService::FinishStage(1, 8000, true);
    StageService::FinishStage(2, 3500, true);
    StageService::FinishStage(3, 100, false);
    sent.clear();
    auto map = Build();
    const auto& stages = map->Stages();
    ASSERT_EQ(stages.size(), 20u);
    for (std::size_t i = 0; i < stages.size(); ++i)
    {
        EXPECT_EQ(stages[i].StageId, static_cast<int>(i) + 1);
        EXPECT_EQ(stages[i].IsOpen, i < 3) << "stage " << stages[i].StageId;
    }
    EXPECT_EQ(TextOf("Stars"), "★★★") << "the first stage's stars";
    EXPECT_EQ(stages[0].Star, 3);
    EXPECT_EQ(stages[1].Star, 1);
    EXPECT_EQ(stages[2].Star, 0);
    EXPECT_EQ(map->FocusStageId(), 3);

    // A locked stage does not take a press.
    ASSERT_TRUE(Click("MapStageButton4"));
    EXPECT_EQ(ActiveSceneAfterFrames(), "Screen");
    EXPECT_TRUE(sent.empty());

    EXPECT_EQ(MapStages::FocusOf(stages, 2), 2);
    EXPECT_EQ(MapStages::FocusOf(stages, 5), 3) << "a locked focus falls back to the latest open stage";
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
    EXPECT_EQ(HeartService::CurrentHeartCount(), 5);
    ASSERT_TRUE(Click("PreStageStartButton"));
    EXPECT_EQ(HeartService::CurrentHeartCount(), 4);
    EXPECT_EQ(BoostItemService::Amount(1), 0);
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
    GameClock::SetNow(Now + 61);
    loop.RunFrames(61, 1.0f / 60);
    EXPECT_EQ(TextOf("MapHeartTime"), "次のハートまで 28:59");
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
    ASSERT_TRUE(Click("MapStageButton1"));
    ASSERT_TRUE(Click("PreStageStartButton"));
    auto popup = OpenPopup<ChoicePopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Title(), "ハートが足りません");
    EXPECT_EQ(popup->Message(), "次のハートまで 30:00");
    EXPECT_EQ(ActiveSceneAfterFrames(), "Screen");
    EXPECT_EQ(HeartService::CurrentHeartCount(), 0);
    EXPECT_TRUE(sent.empty());

    // The popup covers the map: a press goes to it, not to the stage under it; it offers the
    // heart shop.
    ASSERT_TRUE(Click("ChoiceYesButton"));
    EXPECT_TRUE(popup->IsClosed());
    auto shop = OpenPopup<ShopPopup>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->ShownPage(), ShopPopup::Page::Hearts);
    EXPECT_EQ(TextOf("ShopTitle"), "ハートショップ");
}

TEST_F(MapViewTest, TheGachaButtonOpensTheGachaScene)
{
    Build();
    ASSERT_TRUE(Click("MapGachaButton"));
    EXPECT_EQ(ActiveSceneAfterFrames(), SceneNames::Gacha);
}
