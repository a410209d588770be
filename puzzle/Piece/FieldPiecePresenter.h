#pragma once

#include "puzzle/Piece/FieldPieceModel.h"
#include "puzzle/Piece/IFieldPiecePresenter.h"
#include "puzzle/View/FieldPieceView.h"

namespace Tessel
{

// The behaviour every piece shares: the model, the headless view and the pointer wiring.
// Kinds with more to them derive from it and add their facets; Blank pieces use it as is.
class FieldPiecePresenter : public IFieldPiecePresenter
{
public:
    FieldPiecePresenter(FieldPieceType type, FieldTimeline& timeline, const FieldAnimationLengths& lengths);

    void SetPointerHandler(IFieldPiecePointerHandler* handler) override { _pointerHandler = handler; }
    void PointerEnter(Vector2 position) override;
    void PointerExit(Vector2 position) override;
    void PointerDown(Vector2 position) override;
    void Drag(Vector2 position) override;
    void PointerUp(Vector2 position) override;

    Vector2 Position() const override { return _view.Position(); }
    Vector2 CachePosition() const override { return _cachePosition; }
    float Diameter() const override;
    FieldPieceType Type() const override { return _model.Type; }
    std::string CurrentAnimStateName() const override;
    SpecialPieceType SpecialBalloonType() const override { return _specialBalloonType; }

    void Init() override;
    void SetType(FieldPieceType type) override;
    void SetIndex(int rowIndex, int lineIndex) override;
    std::pair<int, int> GetIndex() const override { return {_model.RowIndex, _model.LineIndex}; }
    void MovePosition(Vector2 position, float duration, std::function<void()> onCompleted) override;
    void RemovePiece(RemovePieceType type, std::function<void()> onCompleted) override;
    void SetCachePosition() override { _cachePosition = _view.TargetPosition(); }
    void Play(FieldPieceAnim anim, std::function<void()> onCompleted) override;
    void SetClearConditionsPos(Vector2 position, ClearConditionsType type,
                               std::function<void()> onCompleted) override;
    void ShowLight() override { _view.SetLight(true); }
    void HideLight() override { _view.SetLight(false); }
    void FadeOutPiece() override { _view.SetFaded(false); }
    void FadeInPiece() override { _view.SetFaded(true); }
    void ShowSpecialBalloon(SpecialPieceType type, Vector2 direction) override;
    void HideSpecialBalloon() override;
    void SetSortingOrder(int order) override { _view.SetSortingOrder(order); }
    void SetEyesActive(bool isOpen) override { _view.SetEyesActive(isOpen); }
    void ShowConfirm() override { _view.SetConfirm(true); }
    void HideConfirm() override { _view.SetConfirm(false); }

    FieldPieceView& View() override { return _view; }
    const FieldPieceView& View() const override { return _view; }

protected:
    FieldPieceModel _model;

private:
    FieldPieceView _view;
    IFieldPiecePointerHandler* _pointerHandler = nullptr;
    Vector2 _cachePosition;
    SpecialPieceType _specialBalloonType = SpecialPieceType::None;
};

} // namespace Tessel
