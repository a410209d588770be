/*
 * Keeps the party as rows in the player cache, each tying a character and skin to a slot, and
 * works out what those characters bring to a stage. Equip is where rows change, and it saves after
 * each change; Initialize also goes through it. PartyList walks the sorted rows and joins each
 * with the player's level and with master data, reached through the character's spec.
 */
#include "services/Fluffer/EquipFlufferService.h"

#include "data/DataModel.h"
#include "services/Fluffer/FlufferService.h"
#include "services/Player/NextPrimaryIndex.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Tessel
{

namespace
{
std::vector<PlayerEquipFluffer>& Equipped()
{
    return DataModel::PlayerCacheInstance().PlayerEquipFlufferEntities();
}

// Goes from the character's master row to its spec by SpecId; null when either is absent. The
// pointer refers to a row of the master cache and is meant for immediate use.
const FlufferSpecEntity* FindSpec(int charaId, int skinId)
{
    const auto fluffer = FlufferService::FetchFluffer(charaId, skinId);
    if (!fluffer)
    {
        return nullptr;
    }
    for (const auto& spec : DataModel::OutgameCacheInstance().Entities<FlufferSpecEntity>())
    {
        if (spec.SpecId == fluffer->SpecId)
        {
            return &spec;
        }
    }
    return nullptr;
}

// A character missing from the inventory counts as level 1, the level at which AddFluffer starts
// one.
int LevelOf(int charaId, int skinId)
{
    for (const auto& row : DataModel::PlayerCacheInstance().PlayerFlufferInventoryEntities())
    {
        if (row.CharaId == charaId && row.SkinId == skinId)
        {
            return row.Level;
        }
    }
    return 1;
}
} // namespace

void EquipFlufferService::Initialize(std::int64_t now)
{
    if (!Equipped().empty())
    {
        return;
    }
    auto& inventory = DataModel::PlayerCacheInstance().PlayerFlufferInventoryEntities();
    if (inventory.empty())
    {
        const auto& master = DataModel::OutgameCacheInstance().Entities<FlufferEntity>();
        if (master.empty())
        {
            return;
        }
        FlufferService::AddFluffer(master.front().CharaId, master.front().SkinId, now);
        FlufferService::SaveInventory();
    }
    // inventory refers to the cached vector itself, so it already contains a character added just
    // above, and front() is valid on both paths.
    Equip(1, inventory.front().CharaId, inventory.front().SkinId);
}

std::vector<PlayerEquipFluffer> EquipFlufferService::EquippedFluffers()
{
    // A copy is sorted, so the cached rows keep their own order.
    auto party = Equipped();
    std::stable_sort(party.begin(), party.end(),
                     [](const auto& a, const auto& b) { return a.SlotNumber < b.SlotNumber; });
    return party;
}

void EquipFlufferService::Equip(int slotNumber, int charaId, int skinId)
{
    if (!FlufferService::HasFluffer(charaId, skinId))
    {
        throw std::invalid_argument(
            fmt::format("the player has no character {} with skin {} to equip", charaId, skinId));
    }
    if (slotNumber < 1 || slotNumber > MaxSlots)
    {
        throw std::invalid_argument(fmt::format("a party has no slot {}", slotNumber));
    }
    auto& equipped = Equipped();
    const auto here = std::find_if(equipped.begin(), equipped.end(),
                                   [slotNumber](const auto& row) { return row.SlotNumber == slotNumber; });
    const auto there = std::find_if(equipped.begin(), equipped.end(), [&](const auto& row)
                                    { return row.CharaId == charaId && row.SkinId == skinId; });
    // The character is already in the party, so rows trade slots and none is added. With A in 1
    // and B in 2, equipping B into 1 moves A to 2. Equipping A into an empty 3 just leaves 1
    // empty.
    if (there != equipped.end())
    {
        if (here != equipped.end() && here != there)
        {
            here->SlotNumber = there->SlotNumber;
        }
        there->SlotNumber = slotNumber;
        DataModel::PlayerCacheInstance().SavePlayerEquipFlufferEntities();
        return;
    }
    // A newcomer replaces whoever holds the slot. The old row goes first, so the new index is
    // taken from the rows that remain; here and there must not be used after this.
    std::erase_if(equipped, [slotNumber](const auto& row) { return row.SlotNumber == slotNumber; });
    PlayerEquipFluffer row;
    row.PrimaryIndex = NextPrimaryIndex(equipped);
    row.CharaId = charaId;
    row.SkinId = skinId;
    row.SlotNumber = slotNumber;
    equipped.push_back(row);
    DataModel::PlayerCacheInstance().SavePlayerEquipFlufferEntities();
}

std::vector<FlufferData> EquipFlufferService::PartyList()
{
    std::vector<FlufferData> party;
    for (const auto& member : EquippedFluffers())
    {
        const auto fluffer = FlufferService::FetchFluffer(member.CharaId, member.SkinId);
        // A missing master row does not drop the member: it stays in the party with an empty name,
        // power 0 and no skill.
        party.push_back(FlufferData{Power(member.CharaId, member.SkinId, LevelOf(member.CharaId, member.SkinId)),
                                    Skill(member.CharaId, member.SkinId), member.CharaId,
                                    fluffer ? fluffer->SkinName : std::string()});
    }
    return party;
}

int EquipFlufferService::Power(int charaId, int skinId, int level)
{
    const auto* spec = FindSpec(charaId, skinId);
    if (!spec)
    {
        return 0;
    }
    for (const auto& power : DataModel::OutgameCacheInstance().Entities<FlufferPowerTableEntity>())
    {
        if (power.FlufferPowerTableId == spec->PowerId)
        {
            // With initial power 100 and individual value 10, level 5 gives 100 + 10 * 4 = 140.
            // Levels below 1 give the initial power, not less.
            return power.InitialPower + power.IndividualValue * std::max(0, level - 1);
        }
    }
    return 0;
}

FlufferSkillData EquipFlufferService::Skill(int charaId, int skinId)
{
    const auto* spec = FindSpec(charaId, skinId);
    if (!spec)
    {
        return {};
    }
    for (const auto& skill : DataModel::OutgameCacheInstance().Entities<FlufferPuzzleSkillEntity>())
    {
        if (skill.SkillId == spec->SkillId)
        {
            // A skill type text that does not parse becomes SkillType::None, while the values and
            // the name are still passed on.
            return FlufferSkillData{ParseEnum<SkillType>(skill.SkillType).value_or(SkillType::None),
                                    skill.SkillValue1, skill.SkillCoefficient, skill.SkillCoolDown,
                                    skill.SkillName};
        }
    }
    return {};
}

} // namespace Tessel
