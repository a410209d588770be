/*
 * Numbers the stage goals and names them for parsing and printing; ChangePieceTypeToConditionsType
 * produces these values from removed pieces.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The kinds of stage goal.
enum class ClearConditionsType : int
{
    None = 0,
    // Brimo to Mivel are reached by a plain cast from the piece type, so their numbers must stay
    // in step with FieldPieceType.
    Brimo = 1,
    Kelvo = 2,
    Tufin = 3,
    Sorra = 4,
    Mivel = 5,
    Score = 6,
    Cat = 7,
    Yarrel = 8,
    // Corn1, Corn2 and Corn3 all count for this one goal.
    Corn = 9,
    Dust = 10,
    Bubble = 11,
    Cage = 12,
    Gold = 13,
    Garage = 14,
    Boss = 15,
};

template <> struct EnumTraits<ClearConditionsType>
{
    // The size must grow with the list: too small fails to compile, too large leaves blank
    // entries.
    static constexpr std::array<EnumEntry<ClearConditionsType>, 16> Entries{{
        {ClearConditionsType::None, "None"},
        {ClearConditionsType::Brimo, "Brimo"},
        {ClearConditionsType::Kelvo, "Kelvo"},
        {ClearConditionsType::Tufin, "Tufin"},
        {ClearConditionsType::Sorra, "Sorra"},
        {ClearConditionsType::Mivel, "Mivel"},
        {ClearConditionsType::Score, "Score"},
        {ClearConditionsType::Cat, "Cat"},
        {ClearConditionsType::Yarrel, "Yarrel"},
        {ClearConditionsType::Corn, "Corn"},
        {ClearConditionsType::Dust, "Dust"},
        {ClearConditionsType::Bubble, "Bubble"},
        {ClearConditionsType::Cage, "Cage"},
        {ClearConditionsType::Gold, "Gold"},
        {ClearConditionsType::Garage, "Garage"},
        {ClearConditionsType::Boss, "Boss"},
    }};
};

} // namespace Tessel
