#include "services/LoginBonus/LoginBonusService.h"

#include "services/GiftBox/GiftBoxService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/BoostItemService.h"
#include "services/Item/ItemService.h"
#include "services/Mission/MissionKeyService.h"
#include "services/Player/PlayerInfoService.h"
#include "services/tests/support/ServiceFixture.h"

using namespace Tessel;

namespace
{
constexpr std::int64_t Day = 24 * 60 * 60;

// One normal group of three days (money 10, 20, 30) and one of one day (money 1), and one
// special bonus of two days (boost item 1, then a heart).
class LoginBonusServiceTest : public Testing::ServiceFixture
{
protected:
    LoginBonusServiceTest()
    {
        Put(std::vector<LoginBonusEntity>{Row(1, 1, "Money", 0, 10), Row(1, 2, "Money", 0, 20),
                                          Row(1, 3, "Money", 0, 30), Row(2, 1, "Money", 0, 1)});
        SpecialLoginBonusEntity special;
        special.SpecialLoginBonusId = 7;
        special.Name = "Special";
        special.StartDate = "2025-12-01 00:00:00";
        special.EndDate = "2026-02-01 00:00:00";
        Put(std::vector<SpecialLoginBonusEntity>{special});
        Put(std::vector<SpecialLoginBonusDetailEntity>{Detail(2, "Heart", 0, 1),
                                                       Detail(1, "BoostItem", 1, 1)});
        PlayerInfoService::Initialize();
        HeartService::Init();
        HeartService::InitializeHeart();
    }

    static LoginBonusEntity Row(int group, int day, std::string type, int id, int value)
    {
        LoginBonusEntity row;
        row.LoginBonusGroupId = group;
        row.LoginBonusId = day;
        row.ItemType = std::move(type);
        row.ItemId1 = id;
        row.ItemVal = value;
        return row;
    }

    static SpecialLoginBonusDetailEntity Detail(int number, std::string type, int id, int value)
    {
        SpecialLoginBonusDetailEntity row;
        row.SpecialLoginBonusId = 7;
        row.LoginBonusNumber = number;
        row.ItemType = std::move(type);
        row.ItemId1 = id;
        row.ItemVal = value;
        return row;
    }

    // The money each day's receipt of the normal bonus paid, for days at these offsets from Now.
    std::vector<int> MoneyOverDays(const std::vector<std::int64_t>& times)
    {
        std::vector<int> paid;
        for (const auto time : times)
        {
            const int before = ItemService::Amount(ItemType::Money);
            LoginBonusService::ReceiveToday(time);
            paid.push_back(ItemService::Amount(ItemType::Money) - before);
        }
        return paid;
    }
};
} // namespace

TEST_F(LoginBonusServiceTest, OneBonusPerDayOfTheGameClockThroughTheGroupsAndRoundAgain)
{
    const auto first = LoginBonusService::ReceiveToday(Now + 100);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].ReceivedDay, 1);
    EXPECT_EQ(first[0].Days.size(), 3u);
    EXPECT_EQ(first[1].Name, "Special");
    EXPECT_EQ(first[1].Days.front(), (Reward{ItemType::BoostItem, 1, 0, 1}));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 10);
    EXPECT_EQ(BoostItemService::Amount(1), 1);
    EXPECT_EQ(MissionKeyService::TotalCount(MissionKeyService::Login), 1);

    // Later the same day, and on an earlier day (a clock set back), nothing more.
    EXPECT_TRUE(LoginBonusService::ReceiveToday(Now + Day - 1).empty());
    EXPECT_TRUE(LoginBonusService::ReceiveToday(Now - 5 * Day).empty());
    EXPECT_FALSE(LoginBonusService::HasBonusToday(Now + 3600));
    EXPECT_EQ(LoginBonusService::NextTime(Now + 3600), Now + Day);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 10);

    // Days 2 and 3, the one-day group, then the first group again; a skipped day skips nothing.
    EXPECT_EQ(MoneyOverDays({Now + Day, Now + 4 * Day, Now + 5 * Day, Now + 6 * Day}),
              (std::vector<int>{20, 30, 1, 10}));

    // The kept place survives a restart.
    Restart();
    EXPECT_EQ(PlayerInfoService::Info().LoginBonusCount, 1);
    EXPECT_EQ(PlayerInfoService::Info().LoginBonusGroupIndex, 0);
    EXPECT_TRUE(LoginBonusService::ReceiveToday(Now + 6 * Day + 10).empty());
}

TEST_F(LoginBonusServiceTest, AHeartThatDoesNotFitGoesToTheGiftBoxAndAFinishedSpecialEnds)
{
    LoginBonusService::ReceiveToday(Now);
    // Hearts are full: the special's second day, a heart, waits in the gift box.
    const auto second = LoginBonusService::ReceiveToday(Now + Day);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(second[1].IsSentToGiftBox);
    EXPECT_FALSE(second[0].IsSentToGiftBox);
    const auto gifts = GiftBoxService::Gifts(Now + Day);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts.front().ItemType, "Heart");
    EXPECT_EQ(gifts.front().Desc, "Special");

    // The special has no third day: only the normal bonus comes.
    EXPECT_EQ(LoginBonusService::ReceiveToday(Now + 2 * Day).size(), 1u);
}
