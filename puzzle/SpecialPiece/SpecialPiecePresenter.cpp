/*
 * Derives a special piece's effect from its own kind through the shared utility.
 */
#include "puzzle/SpecialPiece/SpecialPiecePresenter.h"

#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

SpecialPieceType SpecialPiecePresenter::EffectType() const
{
    return TesselInGameUtility::GetSingleSpecialPieceType(Type());
}

} // namespace Tessel
