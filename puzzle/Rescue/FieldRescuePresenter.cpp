/*
 * Repeats finding and removing rescued pieces until a search comes back empty.
 */
#include "puzzle/Rescue/FieldRescuePresenter.h"

#include "puzzle/Rescue/FieldRescueModel.h"

namespace Tessel
{

Engine::Routine FieldRescuePresenter::RescuePieces()
{
    // A refused pass removes nothing, so without this check the same pieces would be found again
    // forever.
    while (!_removal.Model().IsCapReached())
    {
        FieldPass pass{
            FieldRescueModel::FindRescuedPieces(_view.Lines()), {}, false, RemovePieceType::Rescue};
        if (pass.Pieces.empty())
        {
            co_return;
        }
        co_await _removal.RemovePieces(std::move(pass));
    }
}

} // namespace Tessel
