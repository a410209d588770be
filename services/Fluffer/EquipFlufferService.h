#pragma once

#include "data/PlayerTables.h"
#include "puzzle/FlufferData.h"

#include <cstdint>
#include <vector>

namespace Tessel
{

// The party: the characters the player has equipped (player_equip_fluffer, by slot), and what
// each brings to a stage: its power and its puzzle skill from master data. Main thread only.
class EquipFlufferService
{
public:
    // A player without an equipped character gets one: the first character of the inventory, or
    // when the inventory is empty the first character of master data, given at now. Saves what
    // it changed.
    static void Initialize(std::int64_t now);

    // The equipped characters in slot order.
    static std::vector<PlayerEquipFluffer> EquippedFluffers();
    // The slots of a party, numbered from 1.
    static constexpr int MaxSlots = 3;

    // Puts an owned character into the slot and saves. A character is in one slot at most: one
    // that was in another slot moves, and the character it replaces takes that slot (which
    // stays empty when this one was). std::invalid_argument for a character the player does not
    // have or a slot outside 1 to MaxSlots.
    static void Equip(int slotNumber, int charaId, int skinId);

    // The party of a stage: each equipped character's power and skill, in slot order.
    static std::vector<FlufferData> PartyList();

    // A character's power: the initial power of its power table (fluffer → fluffer_spec →
    // fluffer_power_table) plus its individual value for each level above 1; 0 without master rows.
    static int Power(int charaId, int skinId, int level);
    // A character's puzzle skill (fluffer → fluffer_spec → fluffer_puzzle_skill); none without
    // master rows.
    static FlufferSkillData Skill(int charaId, int skinId);
};

} // namespace Tessel
