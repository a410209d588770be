#pragma once

#include "puzzle/Effect/FieldEffectModel.h"
#include "puzzle/Field/FieldModel.h"
#include "puzzle/Field/FieldView.h"
#include "puzzle/Gimmick/FieldGimmickPresenter.h"
#include "puzzle/Mission/ClearConditionsPresenter.h"
#include "puzzle/Removal/FieldPass.h"
#include "puzzle/Removal/FieldRemovalModel.h"
#include "puzzle/Score/FieldScoreModel.h"
#include "puzzle/Special/FieldSpecialPresenter.h"

#include "engine/Tasks/Routine.h"

#include <functional>

namespace Tessel
{

// Fires the move's effects. Each queued effect covers its cells as they are now, every
// piece it removes scores, the boss takes its damage (a rainbow's by the pieces it
// clears, the others' by the boss cells they cover), the specials it reaches are queued,
// and its pieces and obstacles go in one removal pass. Effects chain until the queue is
// empty, or until the move runs out of removal passes (the rest of the queue is dropped).
// Main thread.
class FieldEffectPresenter
{
public:
    // Runs one removal pass with everything that follows it (the fall, rescues).
    using PassRunner = std::function<Engine::Routine(FieldPass)>;

    FieldEffectPresenter(FieldModel& model, const FieldView& view, FieldSpecialPresenter& special,
                         FieldGimmickPresenter& gimmick, ClearConditionsPresenter& goals,
                         FieldScoreModel& score, const FieldRemovalModel& removal)
        : _model(model), _view(view), _special(special), _gimmick(gimmick), _goals(goals), _score(score),
          _removal(removal)
    {
    }

    // score: what each removed piece earns.
    Engine::Routine ActivateEnqueueSpecialPiece(const FieldPiecePtr& bossPiece, int score,
                                                PassRunner runPass);
    // The pass that removes the cells for a skill or an item, with the specials among them
    // queued, each piece's score added and the boss damaged by its covered cells.
    FieldPass PrepareCells(const std::vector<FieldCell>& cells, RemovePieceType type,
                           const FieldPiecePtr& bossPiece, int score);

private:
    void AddScore(const std::vector<FieldPiecePtr>& pieces, int score);

    FieldModel& _model;
    const FieldView& _view;
    FieldSpecialPresenter& _special;
    FieldGimmickPresenter& _gimmick;
    ClearConditionsPresenter& _goals;
    FieldScoreModel& _score;
    const FieldRemovalModel& _removal;
};

} // namespace Tessel
