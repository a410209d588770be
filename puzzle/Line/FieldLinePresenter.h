#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLinePresenter.h"
#include "puzzle/Line/FieldLineModel.h"
#include "puzzle/Line/FieldLineView.h"
#include "puzzle/Piece/FieldPieceFactory.h"
#include "puzzle/View/CompletionGroup.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tessel
{

// One line of the board: creates, inserts and removes its pieces, and runs its part of
// each falling cycle (straight falls, 2 x 2 blocks, diagonal slides from its neighbours,
// new pieces through its generator slot). Every falling phase reports whether it moved
// something and adds its animations to the cycle's group.
class FieldLinePresenter
{
public:
    // Asked when the line needs a new piece; the answer adds it with AddTopPiece and calls
    // onCompleted when it has landed.
    using AddPieceRequest = std::function<void(FieldLinePresenter& line, std::function<void()> onCompleted)>;

    explicit FieldLinePresenter(const FieldPieceFactory& factory);

    void SetBlockLinePresenter(const FieldGimmickBlockLinePresenter* blockLines) { _blockLines = blockLines; }
    void SetIndex(int index) { _model.Index = index; }
    int Index() const { return _model.Index; }
    void SetCreatePieceTypeList(std::vector<FieldPieceType> types)
    {
        _model.CreatePieceTypeList = std::move(types);
    }
    void SetAddPieceRequest(AddPieceRequest request) { _addPieceRequest = std::move(request); }
    void SetNeighbours(FieldLinePresenter* left, FieldLinePresenter* right);
    void SetX(float x) { _view.SetX(x); }

    const std::vector<FieldPiecePtr>& Pieces() const { return _model.Pieces; }
    FieldPiecePtr PieceAt(int row) const { return _model.PieceAt(row); }
    int Count() const { return _model.Count(); }
    int SlotOf(const IFieldPiecePresenter* piece) const { return _model.SlotOf(piece); }
    Vector2 SlotPosition(int row) const { return _view.SlotPosition(row, Count()); }
    const FieldLineModel& Model() const { return _model; }
    const FieldLineView& View() const { return _view; }

    // A new piece of the kind (Random draws from the create list), placed by the slot search
    // of FieldLineModel::FindCreateSlot, or on top when no slot is free.
    FieldPiecePtr AddTopPiece(FieldPieceType type, GimmickType gimmickType, int gimmickCount,
                              std::function<void()> onCompleted);
    FieldPiecePtr AddTopPiece(FieldPieceType type, std::function<void()> onCompleted);
    FieldPiecePtr AddRandomPiece(std::function<void()> onCompleted);
    // A new piece in the slot (or the lowest empty slot above it); null when none is empty.
    FieldPiecePtr InsertPiece(FieldPieceType type, int row, std::function<void()> onCompleted);
    FieldPiecePtr InsertPiece(FieldPieceType type, GimmickType gimmickType, int gimmickCount, int row,
                              std::function<void()> onCompleted);
    // Empties the piece's slot and plays its leaving animation.
    void RemovePiece(const FieldPiecePtr& piece, RemovePieceType type, std::function<void()> onCompleted);
    // Empties the piece's slot without animation.
    void DestroyPiece(const FieldPiecePtr& piece);
    // Puts a piece into an empty slot and moves it there over the duration.
    void PlacePiece(int row, const FieldPiecePtr& piece, float duration, std::function<void()> onCompleted);
    // Puts a new piece of another kind in place of the one in the slot, at the same spot.
    FieldPiecePtr ReplacePiece(int row, FieldPieceType type);
    // Takes the piece out of its slot (the slot becomes a hole) and hands it back.
    FieldPiecePtr TakePiece(int row);
    // A random kind from the create list.
    FieldPieceType DrawRandomType() const;

    void InitializeParameter() { _model.IsChanged = false; }
    bool IsChanged() const { return _model.IsChanged; }
    bool CanFall() const { return _model.CanFall(); }
    bool FallPieces(CompletionGroup& group);
    bool FallLargePieces(CompletionGroup& group);
    // Holes nothing reaches from above take the piece diagonally above them from the right
    // (FallRightPieces) or left (FallLeftPieces) neighbour.
    bool FallRightPieces(CompletionGroup& group);
    bool FallLeftPieces(CompletionGroup& group);
    bool FallTopPieces(CompletionGroup& group);

    // Marks the generator slot: the topmost slot whose piece is not Blank.
    void SetFallIndex();
    int FallIndex() const { return _model.FallIndex; }
    // Shows the generator marker when the generator slot is 1 or more.
    void SetBottomArrow();
    // Puts every piece at its slot at once.
    void SetPiecePositions();

private:
    const FieldGimmickBlockLineModel& Walls() const;
    void MoveToSlot(const FieldPiecePtr& piece, int fromRow, int toRow, CompletionGroup& group);
    bool SlideFrom(FieldLinePresenter* neighbour, bool fromRight, CompletionGroup& group);

    const FieldPieceFactory& _factory;
    FieldLineModel _model;
    FieldLineView _view;
    const FieldGimmickBlockLinePresenter* _blockLines = nullptr;
    AddPieceRequest _addPieceRequest;
    FieldLinePresenter* _left = nullptr;
    FieldLinePresenter* _right = nullptr;
};

} // namespace Tessel
