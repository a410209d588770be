/*
 * Sorts pieces, goals, gimmicks and skills into categories and maps one vocabulary to another,
 * keeping no state, so a result depends on the arguments alone. Wider categories call narrower
 * ones, so a change in a narrow one spreads. A chain's special is found in two steps:
 * GetSpecialBalloonLinkCountType turns a count into a class through the given table, then
 * GetSpecialPieceType turns that class and a direction into a piece.
 */
#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

namespace
{
using T = FieldPieceType;

bool SameDirection(Vector2 a, Vector2 b)
{
    // Compares squared distances, so no root is needed; 0.001 allows an error of about 0.03. A
    // true diagonal (0.7071, 0.7071) matches {0.7f, 0.7f} because the squared distance is about
    // 0.0001. A direction that is not of unit length, such as (0, 2), matches nothing.
    return SqrDistance(a, b) <= 0.001f;
}

bool IsAxis(Vector2 d, bool vertical)
{
    // Both senses of an axis count: (0, 1) and (0, -1) are equally vertical.
    return vertical ? SameDirection(d, {0, 1}) || SameDirection(d, {0, -1})
                    : SameDirection(d, {1, 0}) || SameDirection(d, {-1, 0});
}

bool IsRising(Vector2 d)
{
    return SameDirection(d, {0.7f, 0.7f}) || SameDirection(d, {-0.7f, -0.7f});
}
bool IsFalling(Vector2 d)
{
    return SameDirection(d, {0.7f, -0.7f}) || SameDirection(d, {-0.7f, 0.7f});
}
} // namespace

bool TesselInGameUtility::IsLargePiece(FieldPieceType type)
{
    return type == T::Cell || type == T::Yarrel || type == T::Boss2X2;
}

bool TesselInGameUtility::IsBossPiece(FieldPieceType type)
{
    return type == T::Boss2X2;
}

bool TesselInGameUtility::IsObstaclePiece(FieldPieceType type)
{
    return type == T::Cell || type == T::Cat || type == T::Yarrel || IsBreakablePiece(type);
}

bool TesselInGameUtility::IsBreakablePiece(FieldPieceType type)
{
    return type == T::Corn1 || type == T::Corn2 || type == T::Corn3 || type == T::Dust;
}

bool TesselInGameUtility::IsStaticPiece(FieldPieceType type)
{
    // A kind added to IsBreakablePiece or IsBoxPiece becomes static here too, and through this
    // method also side-static and out of the shuffle.
    return type == T::Cell || type == T::Blank || IsBreakablePiece(type) || IsBoxPiece(type) ||
           type == T::Boss2X2;
}

bool TesselInGameUtility::IsSideStaticPiece(FieldPieceType type)
{
    // Yarrel is the one difference from IsStaticPiece: it may fall but not slide.
    return IsStaticPiece(type) || type == T::Yarrel;
}

bool TesselInGameUtility::IsOutOfShufflePiece(FieldPieceType type)
{
    return IsStaticPiece(type) || type == T::Cat || type == T::Yarrel;
}

bool TesselInGameUtility::IsOutOfRemoveEffectPiece(FieldPieceType type)
{
    return type == T::Blank || type == T::Cat || type == T::Yarrel;
}

bool TesselInGameUtility::IsFastEffectPiece(FieldPieceType type)
{
    return type == T::Cell || IsSpecialPiece(type) || type == T::Cat || type == T::Yarrel ||
           IsBoxPiece(type) || type == T::Boss2X2;
}

bool TesselInGameUtility::IsFastSaveClearConditions(ClearConditionsType type)
{
    return type == ClearConditionsType::Bubble || type == ClearConditionsType::Gold;
}

bool TesselInGameUtility::IsLargePieceClearConditionsType(ClearConditionsType type)
{
    return type == ClearConditionsType::Yarrel || type == ClearConditionsType::Boss;
}

bool TesselInGameUtility::IsGoldGimmickType(GimmickType type)
{
    return static_cast<int>(type) == 31 || static_cast<int>(type) == 32;
}

bool TesselInGameUtility::IsSpecialLinePiece(SpecialPieceType type)
{
    // The test runs on raw numbers with both ends included, so renumbering SpecialPieceType
    // changes the category without a compile error.
    return static_cast<int>(type) >= 1 && static_cast<int>(type) <= 6;
}

bool TesselInGameUtility::IsRemoveSkillType(SkillType type)
{
    int value = static_cast<int>(type);
    // The gap from 13 to 15 is the range of IsGenerateSkillType, so no value is in both
    // categories; 0 and 23 are in neither.
    return (value >= 1 && value <= 12) || (value >= 16 && value <= 22);
}

bool TesselInGameUtility::IsGenerateSkillType(SkillType type)
{
    int value = static_cast<int>(type);
    return value >= 13 && value <= 15;
}

bool TesselInGameUtility::IsMovesSkillType(SkillType type)
{
    return type == SkillType::AddMove;
}

bool TesselInGameUtility::IsScoreUpSkillType(SkillType type)
{
    return type == SkillType::ScoreUp;
}

ClearConditionsType TesselInGameUtility::ChangePieceTypeToConditionsType(FieldPieceType type)
{
    using C = ClearConditionsType;
    if (IsNormalPiece(type))
    {
        // The cast keeps the number, so the normal kinds must have the same values in both
        // enumerations, 1 (Brimo) to 5 (Mivel) on the goal side.
        return static_cast<C>(static_cast<int>(type));
    }
    switch (type)
    {
    case T::Cat:
        return C::Cat;
    case T::Yarrel:
        return C::Yarrel;
    case T::Corn1:
    case T::Corn2:
    case T::Corn3:
        return C::Corn;
    case T::Dust:
        return C::Dust;
    case T::Boss2X2:
        return C::Boss;
    case T::Cage:
        return C::Cage;
    case T::Garage:
        return C::Garage;
    default:
        // A type outside the normal range and without a case counts for no goal.
        return C::None;
    }
}

SpecialBalloonLinkCountType
TesselInGameUtility::GetSpecialBalloonLinkCountType(int count, const std::vector<SpecialLinkRow>& table)
{
    for (const auto& row : table)
    {
        // Only an exact count matches, so a count between two rows or above the largest one gives
        // None.
        if (row.Count == count)
        {
            // The first matching row decides: if its Type does not parse, the result is None and
            // later rows with the same Count are not tried.
            return ParseEnumName<SpecialBalloonLinkCountType>(row.Type).value_or(
                SpecialBalloonLinkCountType::None);
        }
    }
    return SpecialBalloonLinkCountType::None;
}

SpecialPieceType TesselInGameUtility::GetSpecialPieceType(SpecialBalloonLinkCountType type, Vector2 direction)
{
    using S = SpecialPieceType;
    switch (type)
    {
    case SpecialBalloonLinkCountType::OneLine:
        // The four tests cover eight directions. A zero vector passes none of them, so OneLine and
        // Cross then give None, while Bomb and Rainbow ignore the direction.
        if (IsAxis(direction, true))
        {
            return S::Line0;
        }
        if (IsAxis(direction, false))
        {
            return S::Line90;
        }
        if (IsRising(direction))
        {
            return S::Line45;
        }
        return IsFalling(direction) ? S::Line135 : S::None;
    case SpecialBalloonLinkCountType::Cross:
        if (IsAxis(direction, true) || IsAxis(direction, false))
        {
            return S::Cross0;
        }
        return IsRising(direction) || IsFalling(direction) ? S::Cross45 : S::None;
    case SpecialBalloonLinkCountType::Bomb:
        return S::Bomb3x3;
    case SpecialBalloonLinkCountType::Rainbow:
        return S::Rainbow;
    default:
        return S::None;
    }
}

SpecialPieceType TesselInGameUtility::GetSingleSpecialPieceType(FieldPieceType special)
{
    switch (special)
    {
    case T::Bomb:
        return SpecialPieceType::Bomb3x3;
    case T::Rainbow:
        return SpecialPieceType::Rainbow;
    default:
        return SpecialPieceType::None;
    }
}

SpecialPieceType TesselInGameUtility::GetCombinedSpecialPieceType(FieldPieceType first, FieldPieceType second)
{
    if (first == T::Bomb && second == T::Bomb)
    {
        return SpecialPieceType::Bomb5x5;
    }
    if (first == T::Rainbow && second == T::Rainbow)
    {
        return SpecialPieceType::RainbowRainbow;
    }
    // The equal pairs have already returned, so two specials that get here are one Bomb and one
    // Rainbow, in either order. Moving this test up would swallow those pairs.
    if (IsSpecialPiece(first) && IsSpecialPiece(second))
    {
        return SpecialPieceType::RainbowBomb;
    }
    return SpecialPieceType::None;
}

ChainType TesselInGameUtility::GetChainType(int chainCount)
{
    // Passes above 5 stay Excellent, so 7 gives the same value as 5, while 0 to 2 give None.
    if (chainCount >= 5)
    {
        return ChainType::Excellent;
    }
    if (chainCount == 4)
    {
        return ChainType::Great;
    }
    return chainCount == 3 ? ChainType::Good : ChainType::None;
}

} // namespace Tessel
