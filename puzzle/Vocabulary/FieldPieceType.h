/*
 * Gives the piece kinds fixed numbers and a table of their names, which generic code can reach
 * through the EnumTraits specialisation. The numbers come in blocks with gaps, so a position in
 * the table is not the kind's value: Bomb is 1001 but sits at index 10.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The kinds of piece a board cell can hold; values are those of the stage files.
enum class FieldPieceType : int
{
    // Marks a slot covered by a large piece: the board tests write 3001 once and -3 in the other
    // three slots of its square.
    Cell = -3,
    Random = -2,
    None = -1,
    Blank = 0,
    Brimo = 1,
    Kelvo = 2,
    Tufin = 3,
    Sorra = 4,
    Mivel = 5,
    NormalMax = 6,
    Bomb = 1001,
    Rainbow = 1002,
    SpecialMax = 1003,
    Cat = 2001,
    Yarrel = 2002,
    Corn1 = 2011,
    Corn2 = 2012,
    Corn3 = 2013,
    Dust = 2020,
    Boss2X2 = 3001,
    Cage = 4001,
    Garage = 4002,
};

template <> struct EnumTraits<FieldPieceType>
{
    // The size must match the rows: too small does not compile, too large leaves value-initialised
    // entries at the end.
    static constexpr std::array<EnumEntry<FieldPieceType>, 22> Entries{{
        {FieldPieceType::Cell, "Cell"},
        {FieldPieceType::Random, "Random"},
        {FieldPieceType::None, "None"},
        {FieldPieceType::Blank, "Blank"},
        {FieldPieceType::Brimo, "Brimo"},
        {FieldPieceType::Kelvo, "Kelvo"},
        {FieldPieceType::Tufin, "Tufin"},
        {FieldPieceType::Sorra, "Sorra"},
        {FieldPieceType::Mivel, "Mivel"},
        {FieldPieceType::NormalMax, "NormalMax"},
        {FieldPieceType::Bomb, "Bomb"},
        {FieldPieceType::Rainbow, "Rainbow"},
        {FieldPieceType::SpecialMax, "SpecialMax"},
        {FieldPieceType::Cat, "Cat"},
        {FieldPieceType::Yarrel, "Yarrel"},
        {FieldPieceType::Corn1, "Corn1"},
        {FieldPieceType::Corn2, "Corn2"},
        {FieldPieceType::Corn3, "Corn3"},
        {FieldPieceType::Dust, "Dust"},
        {FieldPieceType::Boss2X2, "Boss2X2"},
        {FieldPieceType::Cage, "Cage"},
        {FieldPieceType::Garage, "Garage"},
    }};
};

} // namespace Tessel
