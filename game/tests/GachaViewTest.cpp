/*
 * Plays the gacha screen through its buttons and compares what it shows with what the item service
 * and the player's history hold. Each test adds the money it needs before building the view,
 * clicks a play button by option index and lets Finish run frames until the play is over. Index 0
 * is the single draw for money and index 2 the free first draw.
 */
#include "game/Gacha/GachaView.h"
#include "game/Popups/ChoicePopup.h"
#include "game/Scenes/SceneNames.h"
#include "game/tests/support/OutGameFixture.h"

#include "data/DataModel.h"
#include "services/Item/ItemService.h"

#include "engine/UI/Button.h"

#include <gtest/gtest.h>

using namespace Tessel;

namespace
{

class GachaViewTest : public Testing::OutGameFixture
{
protected:
    // Runs frames until the play has ended.
    void Finish(const GachaView& view)
    {
        // The limit of 100 frames turns a play that does not end into a failed assertion instead
        // of a hang.
        for (int frame = 0; frame < 100 && view.IsPlaying(); ++frame)
        {
            loop.RunFrame();
        }
        ASSERT_FALSE(view.IsPlaying());
    }
};

} // namespace

TEST_F(GachaViewTest, TheOpenGachaShowsItsRatesAndOneButtonPerOption)
{
    auto view = GachaView::Build();
    EXPECT_EQ(view->GachaId(), 1);
    // Draw once, the ten-draw and the free first draw with its limit.
    ASSERT_EQ(view->Options().size(), 3u);
    const auto rates = TextOf("GachaRates");
    // Type 1 has 80 of the table's weight and モチ half of type 1; the ten-draw's guaranteed
    // draw has its own list.
    EXPECT_NE(rates.find("モチ  40.00%"), std::string::npos) << rates;
    EXPECT_NE(rates.find("確定枠"), std::string::npos) << rates;

    ASSERT_TRUE(Click("GachaTabButton2"));
    EXPECT_EQ(view->GachaId(), 2);
    // The tab changes the id at once; a frame runs before the rates text is read again.
    loop.RunFrame();
    EXPECT_NE(TextOf("GachaRates").find("確定枠"), std::string::npos);
    ASSERT_TRUE(Click("GachaBackButton"));
    EXPECT_EQ(ActiveSceneAfterFrames(), SceneNames::Map);
}

TEST_F(GachaViewTest, APlayTakesThePriceAndListsWhatWasDrawn)
{
    ItemService::Add(ItemType::Money, 150);
    auto view = GachaView::Build();
    EXPECT_EQ(TextOf("BalanceMoney"), "ゴールド 150");
    ASSERT_TRUE(Click(GachaView::PlayButtonName(0)));
    Finish(*view);
    ASSERT_EQ(view->Results().size(), 1u);
    const auto& drawn = view->Results().front();
    EXPECT_TRUE(drawn == "モチ" || drawn == "ピップ" || drawn == "ブランブル" || drawn == "オーロラ") << drawn;
    EXPECT_EQ(TextOf("GachaResults"), "結果  1件（NEW 1件）");
    // 61 frames of 1/60 s are just over one second, after which the balance text is expected to
    // have arrived at the new amount: 150 - 100 = 50.
    loop.RunFrames(61, 1.0f / 60);
    EXPECT_EQ(TextOf("BalanceMoney"), "ゴールド 50");
    EXPECT_EQ(DataModel::PlayerCacheInstance().PlayerGachaHistoryEntities().size(), 1u);
    EXPECT_FALSE(OpenMessage());
}

TEST_F(GachaViewTest, APlayRefusedForLackOfMoneyShowsANoticeAndHandsOutNothing)
{
    // One short of the price of 100, the closest amount that must still be refused.
    ItemService::Add(ItemType::Money, 99);
    auto view = GachaView::Build();
    ASSERT_TRUE(Click(GachaView::PlayButtonName(0)));
    Finish(*view);
    auto popup = OpenPopup<ChoicePopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Message(), "ゴールドが足りません。\nステージをクリアすると手に入ります。");
    EXPECT_TRUE(view->Results().empty());
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 99);
    EXPECT_TRUE(DataModel::PlayerCacheInstance().PlayerGachaHistoryEntities().empty());
}

TEST_F(GachaViewTest, TheFreeFirstDrawShowsItsLimitAndIsUsedUpAfterOnePlay)
{
    const auto isPressable = [](const std::string& name)
    {
        // Hidden buttons of the same name are passed over, so the answer comes from the one on
        // display. With no such button the answer is false, the same as for a disabled one.
        for (const auto& button : Engine::FindObjectsByType<Engine::Button>())
        {
            if (button->GameObject()->Name() == name && button->GameObject()->ActiveInHierarchy())
            {
                return button->Interactable();
            }
        }
        return false;
    };
    auto view = GachaView::Build();
    EXPECT_TRUE(isPressable(GachaView::PlayButtonName(2)));
    ASSERT_TRUE(Click(GachaView::PlayButtonName(2)));
    Finish(*view);
    ASSERT_EQ(view->Results().size(), 1u);
    // No money was added in this test, so the play went through without a price.
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 0);
    // The option has no plays left now: its new button cannot be pressed.
    loop.RunFrames(2);
    EXPECT_FALSE(isPressable(GachaView::PlayButtonName(2)));
    // The paid option stays pressable with a balance of 0: lack of money is answered by the notice
    // after the press, not by disabling the button.
    EXPECT_TRUE(isPressable(GachaView::PlayButtonName(0)));
    EXPECT_FALSE(OpenMessage());
}
