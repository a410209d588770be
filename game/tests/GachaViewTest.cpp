#include "game/Gacha/GachaView.h"
#include "game/Scenes/SceneNames.h"
#include "game/tests/support/OutGameFixture.h"

#include "data/DataModel.h"
#include "services/Item/ItemService.h"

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
    ASSERT_EQ(view->Options().size(), 2u);
    const auto rates = TextOf("GachaRates");
    // Type 1 has 80 of the table's weight and Mochi half of type 1; the ten-draw's guaranteed
    // draw has its own list.
    EXPECT_NE(rates.find("Mochi  40.00%"), std::string::npos) << rates;
    EXPECT_NE(rates.find("確定枠"), std::string::npos) << rates;

    ASSERT_TRUE(Click("GachaTabButton2"));
    EXPECT_EQ(view->GachaId(), 2);
    loop.RunFrame();
    EXPECT_NE(TextOf("GachaRates").find("確定枠"), std::string::npos);
    ASSERT_TRUE(Click("GachaBackButton"));
    EXPECT_EQ(ActiveSceneAfterFrames(), SceneNames::Map);
}

TEST_F(GachaViewTest, APlayTakesThePriceAndListsWhatWasDrawn)
{
    ItemService::Add(ItemType::Money, 150);
    auto view = GachaView::Build();
    EXPECT_EQ(TextOf("GachaMoney"), "所持金 150");
    ASSERT_TRUE(Click(GachaView::PlayButtonName(0)));
    Finish(*view);
    ASSERT_EQ(view->Results().size(), 1u);
    const auto& drawn = view->Results().front();
    EXPECT_TRUE(drawn == "Mochi" || drawn == "Pip" || drawn == "Bramble" || drawn == "Aurora") << drawn;
    EXPECT_NE(TextOf("GachaResults").find(drawn + "  NEW"), std::string::npos) << TextOf("GachaResults");
    EXPECT_EQ(TextOf("GachaMoney"), "所持金 50");
    EXPECT_EQ(DataModel::PlayerCacheInstance().PlayerGachaHistoryEntities().size(), 1u);
    EXPECT_FALSE(OpenMessage());
}

TEST_F(GachaViewTest, APlayRefusedForLackOfMoneyShowsANoticeAndHandsOutNothing)
{
    ItemService::Add(ItemType::Money, 99);
    auto view = GachaView::Build();
    ASSERT_TRUE(Click(GachaView::PlayButtonName(0)));
    Finish(*view);
    auto popup = OpenMessage();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->PopupKind(), MessagePopup::Kind::Notice);
    EXPECT_EQ(popup->Message(), "所持金が足りません。");
    EXPECT_TRUE(view->Results().empty());
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 99);
    EXPECT_TRUE(DataModel::PlayerCacheInstance().PlayerGachaHistoryEntities().empty());
}
