/*
 * Numbers the skills from 0 to 24 without gaps and lists their names in the same order, so a
 * skill's value is also its index in the table.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The puzzle skills of the party's characters.
enum class SkillType : int
{
    None = 0,
    // The number is the size of the full pattern, target included: one cell above and one below.
    // The board's edge can leave fewer.
    Vertical3 = 1,
    Vertical5 = 2,
    VerticalAll = 3,
    Horizontal3 = 4,
    Horizontal5 = 5,
    HorizontalAll = 6,
    CrossPlus5 = 7,
    CrossPlus9 = 8,
    CrossPlusAll = 9,
    CrossX5 = 10,
    // The target and two cells along each of four diagonals: 1 + 4 x 2 = 9.
    CrossX9 = 11,
    CrossXAll = 12,
    GeneratePiece2 = 13,
    GeneratePiece3 = 14,
    GeneratePiece5 = 15,
    // Picks the target and two random cells holding the same kind.
    RemovePiece3 = 16,
    RemovePiece5 = 17,
    RemovePiece8 = 18,
    RandomPiece3 = 19,
    RandomPiece5 = 20,
    RandomPiece8 = 21,
    RangePiece3x3 = 22,
    AddMove = 23,
    ScoreUp = 24,
};

template <> struct EnumTraits<SkillType>
{
    static constexpr std::array<EnumEntry<SkillType>, 25> Entries{{
        {SkillType::None, "None"},
        {SkillType::Vertical3, "Vertical3"},
        {SkillType::Vertical5, "Vertical5"},
        {SkillType::VerticalAll, "VerticalAll"},
        {SkillType::Horizontal3, "Horizontal3"},
        {SkillType::Horizontal5, "Horizontal5"},
        {SkillType::HorizontalAll, "HorizontalAll"},
        {SkillType::CrossPlus5, "CrossPlus5"},
        {SkillType::CrossPlus9, "CrossPlus9"},
        {SkillType::CrossPlusAll, "CrossPlusAll"},
        {SkillType::CrossX5, "CrossX5"},
        {SkillType::CrossX9, "CrossX9"},
        {SkillType::CrossXAll, "CrossXAll"},
        {SkillType::GeneratePiece2, "GeneratePiece2"},
        {SkillType::GeneratePiece3, "GeneratePiece3"},
        {SkillType::GeneratePiece5, "GeneratePiece5"},
        {SkillType::RemovePiece3, "RemovePiece3"},
        {SkillType::RemovePiece5, "RemovePiece5"},
        {SkillType::RemovePiece8, "RemovePiece8"},
        {SkillType::RandomPiece3, "RandomPiece3"},
        {SkillType::RandomPiece5, "RandomPiece5"},
        {SkillType::RandomPiece8, "RandomPiece8"},
        {SkillType::RangePiece3x3, "RangePiece3x3"},
        {SkillType::AddMove, "AddMove"},
        {SkillType::ScoreUp, "ScoreUp"},
    }};
};

} // namespace Tessel
