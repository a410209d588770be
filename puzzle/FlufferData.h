#pragma once

#include "puzzle/Vocabulary/SkillType.h"

#include <string>

namespace Tessel
{

// The puzzle skill a party member brings: its kind, its value (pieces, moves), its rate, its
// name and the moves it takes to charge (CoolDown; 0: ready from the start).
struct FlufferSkillData
{
    SkillType Type = SkillType::None;
    int Value = 0;
    float Coefficient = 0;
    int CoolDown = 0;
    std::string Name = {};
};

// One member of the party playing a stage: who it is (its character and name, for its
// portrait), its power and its skill.
struct FlufferData
{
    int Power = 0;
    FlufferSkillData Skill;
    int CharaId = 0;
    std::string Name = {};
};

} // namespace Tessel
