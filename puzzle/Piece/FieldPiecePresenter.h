/*
 * Implements the shared piece interface over a model, which holds kind, score and index, and a
 * view, which holds position and looks. Input calls and stream getters meet in one array of
 * subjects indexed by PointerEvent, so an event reported through PointerDown reaches those who
 * subscribed through OnPointerDownSubject. A piece must be owned by a shared pointer before it
 * emits to listeners, since each event carries one.
 */
#pragma once

#include "puzzle/Piece/FieldPieceModel.h"
#include "puzzle/Piece/IFieldPiecePresenter.h"
#include "puzzle/View/FieldPieceView.h"

#include "engine/Streams/Subject.h"

#include <array>
#include <cstddef>
#include <optional>

namespace Tessel
{

// The behaviour every piece shares: the model, the headless view and the pointer streams.
// Kinds with more to them derive from it and add their facets; Blank pieces use it as is.
class FieldPiecePresenter : public IFieldPiecePresenter
{
public:
    FieldPiecePresenter(FieldPieceType type, FieldTimeline& timeline, const FieldAnimationLengths& lengths);

    // Asking for a stream is enough to create its subject, even if nobody subscribes afterwards.
    Engine::Observable<FieldPiecePointerEvent> OnPointerEnterSubject() override
    {
        return PointerSubject(PointerEvent::Enter);
    }
    Engine::Observable<FieldPiecePointerEvent> OnPointerExitSubject() override
    {
        return PointerSubject(PointerEvent::Exit);
    }
    Engine::Observable<FieldPiecePointerEvent> OnPointerDownSubject() override
    {
        return PointerSubject(PointerEvent::Down);
    }
    Engine::Observable<FieldPiecePointerEvent> OnDragSubject() override
    {
        return PointerSubject(PointerEvent::Drag);
    }
    Engine::Observable<FieldPiecePointerEvent> OnPointerUpSubject() override
    {
        return PointerSubject(PointerEvent::Up);
    }
    // Does nothing while no one listens to this event.
    void PointerEnter(Vector2 position) override { EmitPointer(PointerEvent::Enter, position); }
    void PointerExit(Vector2 position) override { EmitPointer(PointerEvent::Exit, position); }
    void PointerDown(Vector2 position) override { EmitPointer(PointerEvent::Down, position); }
    void Drag(Vector2 position) override { EmitPointer(PointerEvent::Drag, position); }
    void PointerUp(Vector2 position) override { EmitPointer(PointerEvent::Up, position); }

    Vector2 Position() const override { return _view.Position(); }
    Vector2 CachePosition() const override { return _cachePosition; }
    float Diameter() const override;
    // Reads the latest value held by the stream, so there is no second copy of the kind to keep in
    // step.
    FieldPieceType Type() const override { return _model.Type.Value(); }
    std::string CurrentAnimStateName() const override;
    SpecialPieceType SpecialBalloonType() const override { return _specialBalloonType; }

    void Init() override;
    void SetType(FieldPieceType type) override;
    void SetIndex(int rowIndex, int lineIndex) override;
    // Row first, line second; the boss's route lists its cells the other way round, as (line,
    // row).
    std::pair<int, int> GetIndex() const override { return {_model.RowIndex, _model.LineIndex}; }
    void MovePosition(Vector2 position, float duration, std::function<void()> onCompleted) override;
    void RemovePiece(RemovePieceType type, std::function<void()> onCompleted) override;
    // Takes the view's target, not its present position, so a piece recorded during a move gets
    // the place it is heading for.
    void SetCachePosition() override { _cachePosition = _view.TargetPosition(); }
    void Play(FieldPieceAnim anim, std::function<void()> onCompleted) override;
    void SetClearConditionsPos(Vector2 position, ClearConditionsType type,
                               std::function<void()> onCompleted) override;
    void ShowLight() override { _view.SetLight(true); }
    void HideLight() override { _view.SetLight(false); }
    // The fade here is the dimming itself: FadeOutPiece lifts it and FadeInPiece applies it.
    void FadeOutPiece() override { _view.SetFaded(false); }
    void FadeInPiece() override { _view.SetFaded(true); }
    void ShowSpecialBalloon(SpecialPieceType type, Vector2 direction) override;
    void HideSpecialBalloon() override;
    void SetSortingOrder(int order) override { _view.SetSortingOrder(order); }
    void SetEyesActive(bool isOpen) override { _view.SetEyesActive(isOpen); }
    void ShowConfirm() override { _view.SetConfirm(true); }
    void HideConfirm() override { _view.SetConfirm(false); }

    // Makes the piece as new, of the kind, for another life on the board; its pointer
    // streams keep their subscribers.
    void Reuse(FieldPieceType type);

    FieldPieceView& View() override { return _view; }
    const FieldPieceView& View() const override { return _view; }

protected:
    // Open to derived kinds, unlike the view, which they reach through View().
    FieldPieceModel _model;

private:
    // The values serve as array indexes, Enter 0 to Up 4, so an added event needs
    // PointerEventCount raised as well.
    enum class PointerEvent
    {
        Enter,
        Exit,
        Down,
        Drag,
        Up,
    };
    static constexpr std::size_t PointerEventCount = 5;

    Engine::Observable<FieldPiecePointerEvent> PointerSubject(PointerEvent event);
    void EmitPointer(PointerEvent event, Vector2 position);

    FieldPieceView _view;
    // Made on first subscription.
    std::array<std::optional<Engine::Subject<FieldPiecePointerEvent>>, PointerEventCount> _pointerSubjects;
    // Changes only in SetCachePosition and Reuse, so it stays put while the piece moves.
    Vector2 _cachePosition;
    // ShowSpecialBalloon and HideSpecialBalloon set it together with the view's balloon.
    SpecialPieceType _specialBalloonType = SpecialPieceType::None;
};

} // namespace Tessel
