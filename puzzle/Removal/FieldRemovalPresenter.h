#pragma once

#include "puzzle/Field/FieldModel.h"
#include "puzzle/Field/FieldView.h"
#include "puzzle/Gimmick/FieldGimmickPresenter.h"
#include "puzzle/Mission/ClearConditionsPresenter.h"
#include "puzzle/Removal/FieldPass.h"
#include "puzzle/Removal/FieldRemovalModel.h"
#include "puzzle/Special/FieldSpecialPresenter.h"

#include "engine/Tasks/Routine.h"

namespace Tessel
{

// Runs one removal pass and the fall after it. A link pass decides the chain's kind
// (LastRemovePieceType, which later rainbows of the move clear) and hits the breakable
// obstacles next to the linked pieces. Each removed piece takes the gimmick layer of its
// cell, counts down the garage that holds its kind, and flies to one place: its goal
// counter when it has a goal, else (in a link pass) into that garage, else to the score.
// A garage in the stack takes itself in as one piece of its kind and leaves only when
// filled; filled garages leave after the pass's flights. Broken obstacles leave with the
// pass, breakable walls next to removed pieces break, and the announced special of a
// link is created where the chain ended before the board falls. Main thread.
class FieldRemovalPresenter
{
public:
    // Where pieces without a goal or garage fly: the score display, in field units.
    static constexpr Vector2 ScorePosition{200.0f, 600.0f};

    FieldRemovalPresenter(FieldModel& model, FieldView& view, FieldGimmickPresenter& gimmick,
                          FieldSpecialPresenter& special, ClearConditionsPresenter& goals)
        : _fieldModel(model), _view(view), _gimmick(gimmick), _special(special), _goals(goals)
    {
    }

    // A new move: the pass count starts again and the goal pieces are collected afresh.
    void StartMove();
    // One pass; nothing when the move has run out of passes.
    Engine::Routine RemovePieces(FieldPass pass);

    const FieldRemovalModel& Model() const { return _model; }
    // The pieces the move's passes removed, for goal counting.
    const std::vector<FieldPiecePtr>& TotalMissionPieceStack() const { return _totalMissionPieceStack; }

private:
    const FieldLines& Lines() const { return _view.Lines(); }
    void RemoveFromBoard(const FieldPiecePtr& piece, FieldCell cell, RemovePieceType type,
                         CompletionGroup& flights, FieldGarageSelection* garages,
                         std::vector<std::shared_ptr<GaragePiecePresenter>>& filledGarages);
    void HitBreakable(const FieldPiecePtr& piece, RemovePieceType type, CompletionGroup& flights,
                      std::vector<FieldCell>& removedCells,
                      std::vector<std::shared_ptr<GaragePiecePresenter>>& filledGarages);

    FieldRemovalModel _model;
    FieldModel& _fieldModel;
    FieldView& _view;
    FieldGimmickPresenter& _gimmick;
    FieldSpecialPresenter& _special;
    ClearConditionsPresenter& _goals;
    std::vector<FieldPiecePtr> _totalMissionPieceStack;
};

} // namespace Tessel
