#pragma once

#include "puzzle/Vocabulary/SkillType.h"

namespace Tessel
{

// The puzzle skill a party member brings: its kind, its value (pieces, moves) and its rate.
struct FlufferSkillData
{
    SkillType Type = SkillType::None;
    int Value = 0;
    float Coefficient = 0;
};

// One member of the party playing a stage.
struct FlufferData
{
    int Power = 0;
    FlufferSkillData Skill;
};

} // namespace Tessel
