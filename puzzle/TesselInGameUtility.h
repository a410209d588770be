#pragma once

#include "puzzle/Stage/SpecialLinkRow.h"
#include "puzzle/Vector2.h"
#include "puzzle/Vocabulary/ChainType.h"
#include "puzzle/Vocabulary/ClearConditionsType.h"
#include "puzzle/Vocabulary/FieldPieceType.h"
#include "puzzle/Vocabulary/GimmickType.h"
#include "puzzle/Vocabulary/SkillType.h"
#include "puzzle/Vocabulary/SpecialBalloonLinkCountType.h"
#include "puzzle/Vocabulary/SpecialPieceType.h"

#include <vector>

namespace Tessel
{

// The categories of pieces, goals, gimmicks, specials and skills that every rule of the
// board asks, and the small mappings between them.
class TesselInGameUtility
{
public:
    // The chain searches ask these for every step, so they are inline.
    static bool IsNormalPiece(FieldPieceType type)
    {
        return static_cast<int>(type) >= static_cast<int>(FieldPieceType::Brimo) &&
               static_cast<int>(type) <= static_cast<int>(FieldPieceType::Mivel);
    }
    static bool IsSpecialPiece(FieldPieceType type)
    {
        return type == FieldPieceType::Bomb || type == FieldPieceType::Rainbow;
    }
    static bool IsBoxPiece(FieldPieceType type)
    {
        return type == FieldPieceType::Cage || type == FieldPieceType::Garage;
    }
    static bool CanLinkPiece(FieldPieceType type)
    {
        return IsNormalPiece(type) || IsSpecialPiece(type) || IsBoxPiece(type);
    }
    static bool IsStopLinkPiece(FieldPieceType type) { return type == FieldPieceType::Cage; }
    static bool IsLargePiece(FieldPieceType type);
    static bool IsBossPiece(FieldPieceType type);
    static bool IsObstaclePiece(FieldPieceType type);
    static bool IsBreakablePiece(FieldPieceType type);
    // Never falls.
    static bool IsStaticPiece(FieldPieceType type);
    // Never slides sideways.
    static bool IsSideStaticPiece(FieldPieceType type);
    static bool IsOutOfShufflePiece(FieldPieceType type);
    static bool IsOutOfRemoveEffectPiece(FieldPieceType type);
    static bool IsFastEffectPiece(FieldPieceType type);
    static bool IsFastSaveClearConditions(ClearConditionsType type);
    static bool IsLargePieceClearConditionsType(ClearConditionsType type);
    static bool IsGoldGimmickType(GimmickType type);

    static bool IsSpecialLinePiece(SpecialPieceType type);
    static bool IsRemoveSkillType(SkillType type);
    static bool IsGenerateSkillType(SkillType type);
    static bool IsMovesSkillType(SkillType type);
    static bool IsScoreUpSkillType(SkillType type);

    // The goal a removed piece of this kind counts for.
    static ClearConditionsType ChangePieceTypeToConditionsType(FieldPieceType type);

    // The class of the first row whose Count equals count exactly; None without a row or
    // when the row's Type is no class name.
    static SpecialBalloonLinkCountType
    GetSpecialBalloonLinkCountType(int count, const std::vector<SpecialLinkRow>& table);
    // The special a chain of this class leaves when its last step goes in this (unit) direction.
    static SpecialPieceType GetSpecialPieceType(SpecialBalloonLinkCountType type, Vector2 direction);

    // The effect of one special piece of a chain: Bomb clears 3 x 3, Rainbow one kind.
    static SpecialPieceType GetSingleSpecialPieceType(FieldPieceType special);
    // Two specials linked one after the other: Bomb + Bomb → Bomb5x5, Bomb + Rainbow (either
    // order) → RainbowBomb, Rainbow + Rainbow → RainbowRainbow.
    static SpecialPieceType GetCombinedSpecialPieceType(FieldPieceType first, FieldPieceType second);

    // The cut-in for the number of removal passes of a move.
    static ChainType GetChainType(int chainCount);
};

} // namespace Tessel
