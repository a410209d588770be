#pragma once

#include "puzzle/Piece/LinkablePiecePresenter.h"

namespace Tessel
{

// A Bomb or Rainbow piece: it joins any chain and fires its effect when the chain is
// removed or when another effect reaches it.
class SpecialPiecePresenter : public LinkablePiecePresenter
{
public:
    using LinkablePiecePresenter::LinkablePiecePresenter;

    // Bomb3x3 for a bomb, Rainbow for a rainbow.
    SpecialPieceType EffectType() const;
};

} // namespace Tessel
