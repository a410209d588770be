#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldLines.h"
#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLineModel.h"
#include "puzzle/GaragePiece/GaragePiecePresenter.h"

#include <map>
#include <memory>
#include <vector>

namespace Tessel
{

// The rules of a removal pass and the count of one move's passes. Every pass counts (it
// drives the chain cut-in); a move runs at most MaxPassesPerMove passes, so no board can
// make its chain reactions go on forever: the pass that would exceed the cap is refused
// and logged once per move.
class FieldRemovalModel
{
public:
    static constexpr int MaxPassesPerMove = 200;

    void StartMove();
    // Counts a pass; false when the move has run out of passes.
    bool BeginPass();
    int PassCount() const { return _passCount; }
    bool IsCapReached() const { return _isCapReached; }

    // The chain's kind: the first normal piece from the top (the last linked), None when
    // the chain holds none.
    static FieldPieceType ChainKind(const std::vector<FieldPiecePtr>& stack);
    // Adds the breakable obstacles orthogonally next to the linkable pieces of the stack,
    // with no wall between, to breakables (each once).
    static void CheckAroundPieces(const std::vector<FieldPiecePtr>& stack, const FieldLines& lines,
                                  const FieldGimmickBlockLineModel& walls,
                                  std::vector<FieldPiecePtr>& breakables);

private:
    int _passCount = 0;
    bool _isCapReached = false;
};

// The garages one pass counts down: for each normal kind, the first garage on the board
// that holds it and still wants pieces, chosen when the pass first removes that kind.
class FieldGarageSelection
{
public:
    explicit FieldGarageSelection(const FieldLines& lines) : _lines(lines) {}
    // The garage that counts a removed piece of this kind, null when none does.
    std::shared_ptr<GaragePiecePresenter> For(FieldPieceType kind);

private:
    const FieldLines& _lines;
    std::map<FieldPieceType, std::shared_ptr<GaragePiecePresenter>> _selected;
};

} // namespace Tessel
