/*
 * Numbers and names the animation states; the numbers also serve as indexes into
 * FieldAnimationLengths::States.
 */
#pragma once

#include "puzzle/Vocabulary/EnumNames.h"

namespace Tessel
{

// The animation states a piece can play.
enum class FieldPieceAnim : int
{
    // Values must stay within 0 to 16, because Of indexes a 17-element array without a bounds
    // check. A new state 17 needs a larger array there as well as an entry below.
    Idle = 0,
    IdleOpen = 1,
    Fall = 2,
    Get = 3,
    Hide = 4,
    Select = 5,
    Suggest = 6,
    SuggestOpen = 7,
    Show = 8,
    GetWait = 9,
    Get3x3 = 10,
    Get5x5 = 11,
    GetWithRainbow = 12,
    Move = 13,
    Attack = 14,
    Damage = 15,
    Weak = 16,
};

template <> struct EnumTraits<FieldPieceAnim>
{
    // EnumName and the parsers search this table by value or name, so a state left out would print
    // as its number and could not be parsed.
    static constexpr std::array<EnumEntry<FieldPieceAnim>, 17> Entries{{
        {FieldPieceAnim::Idle, "Idle"},
        {FieldPieceAnim::IdleOpen, "IdleOpen"},
        {FieldPieceAnim::Fall, "Fall"},
        {FieldPieceAnim::Get, "Get"},
        {FieldPieceAnim::Hide, "Hide"},
        {FieldPieceAnim::Select, "Select"},
        {FieldPieceAnim::Suggest, "Suggest"},
        {FieldPieceAnim::SuggestOpen, "SuggestOpen"},
        {FieldPieceAnim::Show, "Show"},
        {FieldPieceAnim::GetWait, "GetWait"},
        {FieldPieceAnim::Get3x3, "Get3x3"},
        {FieldPieceAnim::Get5x5, "Get5x5"},
        {FieldPieceAnim::GetWithRainbow, "GetWithRainbow"},
        {FieldPieceAnim::Move, "Move"},
        {FieldPieceAnim::Attack, "Attack"},
        {FieldPieceAnim::Damage, "Damage"},
        {FieldPieceAnim::Weak, "Weak"},
    }};
};

} // namespace Tessel
