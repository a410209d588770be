/*
 * Joins a piece's state to its view: a change of kind travels through the model's type stream to
 * the skin, while moves and animations go straight to the view with the caller's callback. Pointer
 * input goes the other way, from EmitPointer to whoever subscribed. Init starts a life on the
 * board, and Reuse wipes the traces of the previous one.
 */
#include "puzzle/Piece/FieldPiecePresenter.h"

#include "puzzle/InGameParameter.h"

namespace Tessel
{

FieldPiecePresenter::FieldPiecePresenter(FieldPieceType type, FieldTimeline& timeline,
                                         const FieldAnimationLengths& lengths)
    : _view(timeline, lengths)
{
    // The subject lives in the piece, so the subscription ends with it.
    _model.Type.Subscribe([this](FieldPieceType kind) { _view.SetSkin(kind); });
    // Set after subscribing, so the first kind reaches the skin by the same route as later ones.
    SetType(type);
}

Engine::Observable<FieldPiecePointerEvent> FieldPiecePresenter::PointerSubject(PointerEvent event)
{
    auto& subject = _pointerSubjects[static_cast<std::size_t>(event)];
    if (!subject)
    {
        subject.emplace();
    }
    return *subject;
}

void FieldPiecePresenter::EmitPointer(PointerEvent event, Vector2 position)
{
    const auto& subject = _pointerSubjects[static_cast<std::size_t>(event)];
    // Checked first so that an unheard event builds nothing; shared_from_this needs the piece to
    // be held by a shared pointer.
    if (subject && subject->HasObservers())
    {
        subject->OnNext({shared_from_this(), position});
    }
}

float FieldPiecePresenter::Diameter() const
{
    return InGameParameter::CellWidth;
}

std::string FieldPiecePresenter::CurrentAnimStateName() const
{
    return EnumName(_view.CurrentAnim());
}

void FieldPiecePresenter::Init()
{
    // Leaves the kind and the index alone; Reuse is what clears the index.
    _model.LinkScore = 0;
    _specialBalloonType = SpecialPieceType::None;
    _view.Play(FieldPieceAnim::Idle, {});
}

void FieldPiecePresenter::Reuse(FieldPieceType type)
{
    _view.Reset();
    _model.LinkScore = 0;
    _model.RowIndex = 0;
    _model.LineIndex = 0;
    _cachePosition = {};
    _specialBalloonType = SpecialPieceType::None;
    // Comes last, so the new kind's skin is put on a view already reset.
    SetType(type);
}

void FieldPiecePresenter::SetType(FieldPieceType type)
{
    _model.Type.OnNext(type);
}

void FieldPiecePresenter::SetIndex(int rowIndex, int lineIndex)
{
    _model.RowIndex = rowIndex;
    _model.LineIndex = lineIndex;
}

void FieldPiecePresenter::MovePosition(Vector2 position, float duration, std::function<void()> onCompleted)
{
    _view.MovePosition(position, duration, std::move(onCompleted));
}

void FieldPiecePresenter::RemovePiece(RemovePieceType type, std::function<void()> onCompleted)
{
    _view.Play(type == RemovePieceType::Boss ? FieldPieceAnim::Hide : FieldPieceAnim::Get,
               std::move(onCompleted));
}

void FieldPiecePresenter::Play(FieldPieceAnim anim, std::function<void()> onCompleted)
{
    _view.Play(anim, std::move(onCompleted));
}

void FieldPiecePresenter::SetClearConditionsPos(Vector2 position, ClearConditionsType,
                                                std::function<void()> onCompleted)
{
    // The flight does not depend on the condition; counting the piece is left to the callback.
    _view.FlyTo(position, std::move(onCompleted));
}

void FieldPiecePresenter::ShowSpecialBalloon(SpecialPieceType type, Vector2 direction)
{
    _specialBalloonType = type;
    _view.SetBalloon(type, direction);
}

void FieldPiecePresenter::HideSpecialBalloon()
{
    _specialBalloonType = SpecialPieceType::None;
    _view.SetBalloon(SpecialPieceType::None, {});
}

} // namespace Tessel
