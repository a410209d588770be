/*
 * Checks that a player transaction is all or nothing. Services change the cache and write to the
 * database inside the callback; an exception from it must undo both and still reach the caller.
 * The balance is therefore read twice, once from the running cache and once after a restart.
 */
#include "services/Player/PlayerTransaction.h"

#include "services/Item/ItemService.h"
#include "services/Mission/MissionKeyService.h"
#include "services/tests/support/ServiceFixture.h"

using namespace Tessel;

namespace
{
class PlayerTransactionTest : public Testing::ServiceFixture
{
};
} // namespace

TEST_F(PlayerTransactionTest, AFailureAfterSavedWritesRollsTheDatabaseAndTheCacheBack)
{
    ItemService::Add(ItemType::Money, 100);
    EXPECT_THROW(RunPlayerTransaction(
                     []
                     {
                         ItemService::ConsumeUnsaved(ItemType::Money, 60);
                         // Both saves come before the throw, so there are written rows to roll
                         // back and not just changes in memory.
                         ItemService::Save();
                         MissionKeyService::AddCount(MissionKeyService::FlufferGacha, Now);
                         MissionKeyService::Save();
                         throw std::runtime_error("the disk is full");
                     }),
                 std::runtime_error);
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 100);
    EXPECT_EQ(MissionKeyService::TotalCount(MissionKeyService::FlufferGacha), 0);
    Restart();
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 100);
    EXPECT_TRUE(DataModel::PlayerCacheInstance().PlayerMissionKeyEntities().empty());

    RunPlayerTransaction([] { ItemService::Consume(ItemType::Money, 60); });
    Restart();
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 40);
    // One more than the 40 left, then a negative amount: both are refused by the return value,
    // without an exception.
    EXPECT_FALSE(ItemService::Consume(ItemType::Money, 41));
    EXPECT_FALSE(ItemService::Consume(ItemType::Money, -1));
    EXPECT_EQ(ItemService::Amount(ItemType::Money), 40);
}
