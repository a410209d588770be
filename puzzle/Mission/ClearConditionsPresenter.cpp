/*
 * Feeds the goal model: a landed piece adds one, and boss damage is copied in as a running total.
 */
#include "puzzle/Mission/ClearConditionsPresenter.h"

#include "puzzle/Piece/IBossPiecePresenter.h"

namespace Tessel
{

void ClearConditionsPresenter::MoveClearConditionsPos(const FieldPiecePtr& piece,
                                                      ClearConditionsType condition,
                                                      std::function<void()> onCompleted)
{
    piece->SetClearConditionsPos(ClearConditionsPosition, condition,
                                 [this, condition, onCompleted = std::move(onCompleted)]
                                 {
                                     // Counted before the caller's callback, so a check for
                                     // completed goals made there already includes this piece. The
                                     // lambda holds this presenter by plain pointer, so the
                                     // presenter must outlive the flight.
                                     _model.AddCount(condition);
                                     if (onCompleted)
                                     {
                                         onCompleted();
                                     }
                                 });
}

void ClearConditionsPresenter::UpdateBossDamage(const FieldPiecePtr& boss)
{
    if (auto presenter = GetPieceFacet<IBossPiecePresenter>(boss))
    {
        // Overwrites the old total, so a repeated call counts nothing twice.
        _model.SetBossDamage(presenter->TotalDamage());
    }
}

} // namespace Tessel
