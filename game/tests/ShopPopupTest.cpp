/*
 * Follows a coin purchase that gets no server answer, then switches the same popup to the heart
 * page and closes it.
 */
#include "game/Shop/ShopPopup.h"
#include "game/tests/support/OutGameFixture.h"

#include "data/DataModel.h"
#include "services/Shop/ShopService.h"

#include <gtest/gtest.h>

using namespace Tessel;

namespace
{
using ShopPopupTest = Testing::OutGameFixture;
} // namespace

TEST_F(ShopPopupTest, TheCoinPageListsTheProductsAndAPurchaseWithoutAnAnswerStaysPending)
{
    auto shop = ShopPopup::Show();
    ASSERT_TRUE(shop);
    loop.RunFrames(2);
    EXPECT_EQ(TextOf("ShopTitle"), "ショップ");
    EXPECT_EQ(TextOf("BalancePaidCoin"), "有償コイン -");

    // No game server here: the purchase fails, says so, and its receipt is kept to be validated
    // again.
    ASSERT_TRUE(Click("ShopBuyButton2"));
    // The press only begins the purchase, so frames have to run before its outcome can be read.
    // The limit of 100 keeps a purchase that never ends from hanging the test.
    EXPECT_TRUE(shop->IsBuying());
    ASSERT_TRUE(loop.RunUntil([&] { return !shop->IsBuying(); }, 100));
    EXPECT_EQ(shop->Message(), ShopPopup::MessageOf(ShopResultCode::Failed));
    const auto& receipts = DataModel::PlayerCacheInstance().PlayerReceiptEntities();
    // One receipt, not yet validated, is what a later attempt has to work with.
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].ProductId, "gem_550");
    EXPECT_EQ(receipts[0].Status, ShopService::ReceiptPending);

    ASSERT_TRUE(Click("ShopHeartTabButton"));
    EXPECT_EQ(TextOf("ShopTitle"), "ハートショップ");
    ASSERT_TRUE(Click("ShopCloseButton"));
    EXPECT_TRUE(shop->IsClosed());
}
