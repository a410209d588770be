/*
 * Runs one column of the board, filling, emptying and refilling its slots and moving pieces
 * through them during falling cycles. The falling phases write the slots first and then start the
 * animations, so a later phase already works with the final layout while the views are still
 * moving. Slides and 2 x 2 falls also write the neighbouring line's slots, which is why they set
 * IsChanged on both lines. Each phase registers its animations with the CompletionGroup it is
 * given, and new pieces come through the add-piece request, which is answered with AddTopPiece.
 */
#include "puzzle/Line/FieldLinePresenter.h"

#include "puzzle/InGameParameter.h"
#include "puzzle/Piece/ILargePiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/View/FieldPieceView.h"

#include "engine/Log/Log.h"
#include "engine/Files/Random.h"

#include <cstdlib>

namespace Tessel
{

namespace
{
bool SlidesSideways(const IFieldPiecePresenter& piece)
{
    return !TesselInGameUtility::IsSideStaticPiece(piece.Type()) && FallsStraight(piece);
}
} // namespace

FieldLinePresenter::FieldLinePresenter(const FieldPieceFactory& factory) : _factory(factory) {}

void FieldLinePresenter::SetNeighbours(FieldLinePresenter* left, FieldLinePresenter* right)
{
    _left = left;
    _right = right;
}

const FieldGimmickBlockLineModel& FieldLinePresenter::Walls() const
{
    static const FieldGimmickBlockLineModel noWalls;
    return _blockLines ? _blockLines->Model() : noWalls;
}

FieldPieceType FieldLinePresenter::DrawRandomType() const
{
    const auto& types = _model.CreatePieceTypeList;
    if (types.empty())
    {
        Engine::Log::Error("リストが空です！");
        return FieldPieceType::Brimo;
    }
    // Indexing relies on Range never returning its upper bound, which is the list size.
    return types[Engine::Random::Range(0, static_cast<int>(types.size()))];
}

FieldPiecePtr FieldLinePresenter::AddTopPiece(FieldPieceType type, GimmickType gimmickType, int gimmickCount,
                                              std::function<void()> onCompleted)
{
    if (type == FieldPieceType::Random)
    {
        type = DrawRandomType();
    }
    auto piece = _factory.Create(type, gimmickType, gimmickCount);
    int slot = _model.FindCreateSlot(Walls());
    if (slot < 0)
    {
        // Appending grows Count(), which lowers each SlotPosition by half a cell (39): slot 0 goes
        // from -39 with one piece to -78 with two. Pieces already there keep their old spot until
        // they are repositioned, as SetPiecePositions does.
        _model.Pieces.push_back(piece);
        piece->View().SetPosition(SlotPosition(Count() - 1));
        if (onCompleted)
        {
            onCompleted();
        }
        return piece;
    }
    _model.Pieces[slot] = piece;
    _model.IsChanged = true;
    // The piece starts one cell above the top slot, so its path is Count() - slot cells: with 9
    // slots, landing in slot 6 takes 3 fall intervals.
    piece->View().SetPosition(SlotPosition(Count()));
    piece->MovePosition(SlotPosition(slot),
                        _factory.Lengths().FallInterval * static_cast<float>(Count() - slot),
                        std::move(onCompleted));
    return piece;
}

FieldPiecePtr FieldLinePresenter::AddTopPiece(FieldPieceType type, std::function<void()> onCompleted)
{
    return AddTopPiece(type, GimmickType::None, 0, std::move(onCompleted));
}

FieldPiecePtr FieldLinePresenter::AddRandomPiece(std::function<void()> onCompleted)
{
    return AddTopPiece(FieldPieceType::Random, std::move(onCompleted));
}

FieldPiecePtr FieldLinePresenter::InsertPiece(FieldPieceType type, int row, std::function<void()> onCompleted)
{
    return InsertPiece(type, GimmickType::None, 0, row, std::move(onCompleted));
}

FieldPiecePtr FieldLinePresenter::InsertPiece(FieldPieceType type, GimmickType gimmickType, int gimmickCount,
                                              int row, std::function<void()> onCompleted)
{
    int slot = std::max(row, 0);
    // Only occupancy matters here, not walls or static pieces: with slots 3 and 4 taken, a request
    // for 3 ends in 5.
    while (slot < Count() && _model.Pieces[slot])
    {
        ++slot;
    }
    if (slot >= Count())
    {
        if (onCompleted)
        {
            onCompleted();
        }
        return nullptr;
    }
    if (type == FieldPieceType::Random)
    {
        type = DrawRandomType();
    }
    auto piece = _factory.Create(type, gimmickType, gimmickCount);
    _model.Pieces[slot] = piece;
    piece->View().SetPosition(SlotPosition(slot));
    piece->Play(FieldPieceAnim::Show, std::move(onCompleted));
    return piece;
}

void FieldLinePresenter::RemovePiece(const FieldPiecePtr& piece, RemovePieceType type,
                                     std::function<void()> onCompleted)
{
    // The slot becomes a hole before the animation starts, so other pieces may fall into it while
    // this one is still leaving.
    DestroyPiece(piece);
    // The callback keeps the piece alive until its leaving animation ends.
    piece->RemovePiece(type,
                       [piece, onCompleted = std::move(onCompleted)]
                       {
                           if (onCompleted)
                           {
                               onCompleted();
                           }
                       });
}

void FieldLinePresenter::DestroyPiece(const FieldPiecePtr& piece)
{
    int slot = SlotOf(piece.get());
    if (slot >= 0)
    {
        _model.Pieces[slot] = nullptr;
    }
}

void FieldLinePresenter::PlacePiece(int row, const FieldPiecePtr& piece, float duration,
                                    std::function<void()> onCompleted)
{
    _model.Pieces[row] = piece;
    piece->MovePosition(SlotPosition(row), duration, std::move(onCompleted));
}

FieldPiecePtr FieldLinePresenter::ReplacePiece(int row, FieldPieceType type)
{
    auto old = PieceAt(row);
    if (!old)
    {
        return nullptr;
    }
    auto piece = _factory.Create(type);
    // The replacement inherits position and index from the old piece, which gives up its slot
    // without a leaving animation; IsChanged stays untouched.
    piece->View().SetPosition(old->View().TargetPosition());
    piece->SetIndex(old->GetIndex().first, old->GetIndex().second);
    piece->SetCachePosition();
    _model.Pieces[row] = piece;
    return piece;
}

FieldPiecePtr FieldLinePresenter::TakePiece(int row)
{
    auto piece = PieceAt(row);
    if (piece)
    {
        _model.Pieces[row] = nullptr;
    }
    return piece;
}

void FieldLinePresenter::MoveToSlot(const FieldPiecePtr& piece, int fromRow, int toRow,
                                    CompletionGroup& group)
{
    _model.IsChanged = true;
    float cells = static_cast<float>(std::abs(fromRow - toRow));
    piece->MovePosition(SlotPosition(toRow), _factory.Lengths().FallInterval * cells, group.Add());
}

bool FieldLinePresenter::FallPieces(CompletionGroup& group)
{
    bool moved = false;
    const auto& walls = Walls();
    // Going from the bottom up lets one pass settle a stack: with slot 0 empty, A in 1 and B in 2,
    // A moves to 0 and then B finds 1 free.
    for (int row = 0; row < Count(); ++row)
    {
        auto piece = _model.Pieces[row];
        if (!piece || !FallsStraight(*piece))
        {
            continue;
        }
        int target = row;
        while (target > 0 && !_model.Pieces[target - 1] && walls.CanFallBottom(Index(), target))
        {
            --target;
        }
        if (target < row)
        {
            _model.Pieces[row] = nullptr;
            _model.Pieces[target] = piece;
            MoveToSlot(piece, row, target, group);
            moved = true;
        }
    }
    return moved;
}

bool FieldLinePresenter::FallLargePieces(CompletionGroup& group)
{
    if (!_right)
    {
        return false;
    }
    bool moved = false;
    const auto& walls = Walls();
    auto& right = _right->_model.Pieces;
    // Starts at 1 since slot 0 has nothing below it, and needs row + 1 in both lines for the
    // block's upper half.
    for (int row = 1; row + 1 < Count() && row + 1 < _right->Count(); ++row)
    {
        // This is a reference into the slot array; once the slots are rewritten below, it no
        // longer names this block.
        const auto& piece = _model.Pieces[row];
        if (!piece || piece->Type() != FieldPieceType::Yarrel)
        {
            continue;
        }
        auto large = GetPieceFacet<ILargePiecePresenter>(piece);
        if (!large || large->CellPieces().empty())
        {
            continue;
        }
        int target = row;
        // Both columns must be empty and unwalled below the block, so the column with the shorter
        // drop decides.
        while (target > 0 && !_model.Pieces[target - 1] && !right[target - 1] &&
               walls.CanFallBottom(Index(), target) && walls.CanFallBottom(Index() + 1, target))
        {
            --target;
        }
        if (target == row)
        {
            continue;
        }
        for (auto* pieces : {&_model.Pieces, &right})
        {
            // Both cells are taken out before either is written: in a fall from 4 to 3 the upper
            // cell lands in slot 4, which the lower one just left.
            auto lower = (*pieces)[row];
            auto upper = (*pieces)[row + 1];
            (*pieces)[row] = nullptr;
            (*pieces)[row + 1] = nullptr;
            (*pieces)[target] = lower;
            (*pieces)[target + 1] = upper;
        }
        _model.IsChanged = true;
        _right->_model.IsChanged = true;
        large->FallLargePieces(row, target, InGameParameter::CellHeight, _factory.Lengths().FallInterval,
                               group.Add());
        moved = true;
    }
    return moved;
}

bool FieldLinePresenter::SlideFrom(FieldLinePresenter* neighbour, bool fromRight, CompletionGroup& group)
{
    if (!neighbour)
    {
        return false;
    }
    bool moved = false;
    const auto& walls = Walls();
    for (int row = 0; row < Count(); ++row)
    {
        // A hole that its own column can still fill is left for the straight falls and the
        // generator; sliding into it would take that piece's place.
        if (_model.Pieces[row] || _model.IsReachableFromAbove(row, walls))
        {
            continue;
        }
        auto source = neighbour->PieceAt(row + 1);
        if (!source || !SlidesSideways(*source))
        {
            continue;
        }
        // The edge is looked up from the source cell: a piece from the right neighbour goes down
        // to the left, one from the left neighbour down to the right.
        bool open = fromRight ? walls.CanFallBottomLeft(neighbour->Index(), row + 1)
                              : walls.CanFallBottomRight(neighbour->Index(), row + 1);
        if (!open)
        {
            continue;
        }
        // Scanning upward, the next row looks at the neighbour's slot above this one, so a piece
        // slides at most one cell per call.
        neighbour->_model.Pieces[row + 1] = nullptr;
        neighbour->_model.IsChanged = true;
        _model.Pieces[row] = source;
        MoveToSlot(source, row + 1, row, group);
        moved = true;
    }
    return moved;
}

bool FieldLinePresenter::FallRightPieces(CompletionGroup& group)
{
    return SlideFrom(_right, true, group);
}

bool FieldLinePresenter::FallLeftPieces(CompletionGroup& group)
{
    return SlideFrom(_left, false, group);
}

bool FieldLinePresenter::FallTopPieces(CompletionGroup& group)
{
    // Without a free create slot AddTopPiece would append the piece and make the column taller, so
    // the request is not sent.
    if (!CanFall() || !_addPieceRequest || _model.FindCreateSlot(Walls()) < 0)
    {
        return false;
    }
    _model.IsChanged = true;
    _addPieceRequest(*this, group.Add());
    return true;
}

// Call this while the column is filled: empty slots at the top are skipped like Blank ones, so a
// hole there would put the generator lower.
void FieldLinePresenter::SetFallIndex()
{
    _model.FallIndex = -1;
    for (int row = Count() - 1; row >= 0; --row)
    {
        if (_model.Pieces[row] && _model.Pieces[row]->Type() != FieldPieceType::Blank)
        {
            _model.FallIndex = row;
            return;
        }
    }
}

void FieldLinePresenter::SetBottomArrow()
{
    // SetFallIndex has to run first. For an index below 1 the view keeps whatever marker it had.
    if (_model.FallIndex >= 1)
    {
        _view.SetBottomArrow(_model.FallIndex);
    }
}

void FieldLinePresenter::SetPiecePositions()
{
    for (int row = 0; row < Count(); ++row)
    {
        if (_model.Pieces[row])
        {
            _model.Pieces[row]->View().SetPosition(SlotPosition(row));
        }
    }
}

} // namespace Tessel
