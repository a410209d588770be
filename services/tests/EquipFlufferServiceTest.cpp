/*
 * Checks the party slots: a character stands in one slot at most, and the party survives a restart
 * and reaches the stage data in slot order. Slots() flattens the equipped members into one list,
 * so each step can be compared as a whole.
 */
#include "services/Fluffer/EquipFlufferService.h"

#include "services/Fluffer/FlufferService.h"
#include "services/Stage/StageService.h"
#include "services/tests/support/ServiceFixture.h"

#include <gtest/gtest.h>

using namespace Tessel;

namespace
{
// The sample characters 1 to 3 held at level 1; the starter (character 1) is in slot 1.
class EquipFlufferServiceTest : public Testing::ServiceFixture
{
protected:
    EquipFlufferServiceTest()
    {
        EquipFlufferService::Initialize(Now);
        FlufferService::AddFluffer(2, 1, Now);
        FlufferService::AddFluffer(3, 1, Now);
        // Saved so that characters 2 and 3 are still held after the Restart in the test.
        FlufferService::SaveInventory();
    }

    // The characters of slots 1 to 3, 0 for an empty slot.
    static std::vector<int> Slots()
    {
        std::vector<int> slots(EquipFlufferService::MaxSlots, 0);
        for (const auto& member : EquipFlufferService::EquippedFluffers())
        {
            // Slot numbers start at 1, so slot 3 is index 2. at() throws for a number outside the
            // slots.
            slots.at(static_cast<std::size_t>(member.SlotNumber - 1)) = member.CharaId;
        }
        return slots;
    }
};
} // namespace

TEST_F(EquipFlufferServiceTest, ACharacterIsInOneSlotAtMostAndTheStageGetsThePartyInSlotOrder)
{
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 0}));
    EquipFlufferService::Equip(2, 2, 1);
    EquipFlufferService::Equip(3, 3, 1);
    EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 3}));
    // Putting a member into another member's slot swaps them.
    EquipFlufferService::Equip(1, 3, 1);
    EXPECT_EQ(Slots(), (std::vector<int>{3, 2, 1}));
    // Equipping a character where it already stands changes nothing and does not swap back.
    EquipFlufferService::Equip(1, 3, 1);
    EXPECT_EQ(Slots(), (std::vector<int>{3, 2, 1}));
    // Slot 4 does not exist, and in the next line character 4 is not held.
    EXPECT_THROW(EquipFlufferService::Equip(4, 2, 1), std::invalid_argument);
    EXPECT_THROW(EquipFlufferService::Equip(2, 4, 1), std::invalid_argument);

    Restart();
    EXPECT_EQ(Slots(), (std::vector<int>{3, 2, 1}));
    const auto data = StageService::BuildInGameData(1);
    ASSERT_EQ(data.FlufferPartyList().size(), 3u);
    int sum = 0;
    for (const auto& member : EquipFlufferService::PartyList())
    {
        sum += member.Power;
    }
    // Index 0 is slot 1, which character 3 holds since the swap.
    EXPECT_EQ(data.FlufferPartyList()[0].Power, EquipFlufferService::Power(3, 1, 1));
    EXPECT_EQ(data.GetTotalPower(), sum);
}
