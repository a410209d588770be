/*
 * Decides which pieces may start, extend or shorten a chain and when a finished chain counts.
 * GetLinkStep rebuilds ChainKinds from the whole stack for each entered piece and asks FitsKind
 * about the kind, then checks distance, walls and membership in the chain. ChainKinds can also be
 * extended one piece at a time with Push, which gives FitsKind the same answer without a piece
 * list.
 */
#include "puzzle/Link/FieldLinkRule.h"

#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"

#include <algorithm>

namespace Tessel
{

namespace
{
using U = TesselInGameUtility;

} // namespace

void ChainKinds::Push(FieldPieceType type, FieldPieceType linkType)
{
    Top = type;
    if (U::IsNormalPiece(type))
    {
        LastNormal = type;
        ++NormalCounts[static_cast<int>(type)];
    }
    else if (U::IsBoxPiece(type))
    {
        // A box changes neither LastNormal nor NormalCounts, so a box followed by a special still
        // admits any normal kind if the chain holds no normal piece.
        LastBoxHeld = linkType;
    }
}

ChainKinds ChainKinds::Of(const std::vector<FieldPiecePtr>& pieceStack)
{
    ChainKinds chain;
    for (const auto& piece : pieceStack)
    {
        chain.Push(piece->Type(), GetLinkPieceType(*piece));
    }
    return chain;
}

bool FieldLinkRule::FitsKind(const ChainKinds& chain, FieldPieceType kind)
{
    if (U::IsSpecialPiece(kind))
    {
        return true;
    }
    if (!U::IsNormalPiece(kind))
    {
        return false;
    }
    if (U::IsBoxPiece(chain.Top))
    {
        return chain.LastBoxHeld == kind;
    }
    if (U::IsNormalPiece(chain.Top))
    {
        return chain.NormalCounts[static_cast<int>(kind)] > 0;
    }
    if (U::IsSpecialPiece(chain.Top))
    {
        return chain.LastNormal == FieldPieceType::None || chain.LastNormal == kind;
    }
    return false;
}

bool FieldLinkRule::CanStartLink(const IFieldPiecePresenter& piece)
{
    auto type = piece.Type();
    // The held kind is tested too, so a box starts a chain only when what it holds can be linked.
    return type != FieldPieceType::Blank && U::CanLinkPiece(type) && !U::IsStopLinkPiece(type) &&
           U::CanLinkPiece(GetLinkPieceType(piece));
}

LinkStep FieldLinkRule::GetLinkStep(const std::vector<FieldPiecePtr>& pieceStack, const FieldPiecePtr& piece,
                                    float pieceDistanceThreshold,
                                    const FieldGimmickBlockLinePresenter& blockLines)
{
    if (pieceStack.empty() || !piece)
    {
        return LinkStep::Refuse;
    }
    auto kind = GetLinkPieceType(*piece);
    if (!U::CanLinkPiece(kind) || !FitsKind(ChainKinds::Of(pieceStack), kind))
    {
        return LinkStep::Refuse;
    }
    const auto& top = pieceStack.back();
    if (top == piece || SqrDistance(top->Position(), piece->Position()) > pieceDistanceThreshold)
    {
        return LinkStep::Refuse;
    }
    // GetIndex gives the row first, while CanLink takes cells with the line first, hence the swap.
    auto [topRow, topLine] = top->GetIndex();
    auto [row, line] = piece->GetIndex();
    if (!blockLines.CanLink({topLine, topRow}, {line, row}))
    {
        return LinkStep::Refuse;
    }
    if (pieceStack.size() >= 2)
    {
        const auto& below = pieceStack[pieceStack.size() - 2];
        // Tested before the cage and membership checks, because the piece below the top is already
        // in the chain and would be refused there; this also lets a chain step back off a cage.
        if (SqrDistance(below->Position(), piece->Position()) <= 1e-10f)
        {
            return LinkStep::Backtrack;
        }
    }
    if (U::IsStopLinkPiece(top->Type()) ||
        std::find(pieceStack.begin(), pieceStack.end(), piece) != pieceStack.end())
    {
        return LinkStep::Refuse;
    }
    return LinkStep::Add;
}

bool FieldLinkRule::IsAccepted(const std::vector<FieldPiecePtr>& pieceStack, int removePieceThreshold)
{
    int specials = static_cast<int>(std::count_if(pieceStack.begin(), pieceStack.end(),
                                                  [](const auto& piece) { return U::IsSpecialPiece(piece->Type()); }));
    return IsAccepted(static_cast<int>(pieceStack.size()), specials, removePieceThreshold);
}

bool FieldLinkRule::IsAccepted(int length, int specials, int removePieceThreshold)
{
    // With a threshold of 3, three pieces pass, two pass when at least one is a special, and a
    // lone special passes; two normal pieces do not.
    return length >= removePieceThreshold || (length >= removePieceThreshold - 1 && specials > 0) ||
           (length == 1 && specials == 1);
}

bool FieldLinkRule::CanJoinChainOf(FieldPieceType firstKind, const IFieldPiecePresenter& piece)
{
    auto type = piece.Type();
    if (U::IsNormalPiece(type))
    {
        return type == firstKind;
    }
    if (U::IsBoxPiece(type))
    {
        return GetLinkPieceType(piece) == firstKind;
    }
    return !U::IsObstaclePiece(type);
}

} // namespace Tessel
