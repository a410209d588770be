#pragma once

#include "puzzle/Piece/FieldPiecePointerEvent.h"
#include "puzzle/Vector2.h"
#include "puzzle/Vocabulary/ClearConditionsType.h"
#include "puzzle/Vocabulary/FieldPieceAnim.h"
#include "puzzle/Vocabulary/FieldPieceType.h"
#include "puzzle/Vocabulary/RemovePieceType.h"
#include "puzzle/Vocabulary/SpecialPieceType.h"

#include "engine/Streams/Observable.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Tessel
{

class FieldPieceView;

// What every piece on the board offers. Kind-specific facets (IBoxPiecePresenter,
// IBreakablePiecePresenter, ILargePiecePresenter, ILinkablePiecePresenter,
// IBossPiecePresenter, IRescuePiecePresenter) are looked up with GetPieceFacet. Main thread
// only; onCompleted callbacks run when the animation ends (at once for zero lengths).
class IFieldPiecePresenter : public std::enable_shared_from_this<IFieldPiecePresenter>
{
public:
    virtual ~IFieldPiecePresenter() = default;

    // The pointer events on the piece, each carrying the piece and the pointer's position.
    // A stream is made when first asked for, so pieces nobody listens to cost nothing.
    virtual Engine::Observable<FieldPiecePointerEvent> OnPointerEnterSubject() = 0;
    virtual Engine::Observable<FieldPiecePointerEvent> OnPointerExitSubject() = 0;
    virtual Engine::Observable<FieldPiecePointerEvent> OnPointerDownSubject() = 0;
    virtual Engine::Observable<FieldPiecePointerEvent> OnDragSubject() = 0;
    virtual Engine::Observable<FieldPiecePointerEvent> OnPointerUpSubject() = 0;
    // Where the input reports the pointer on the piece: each emits on its stream.
    virtual void PointerEnter(Vector2 position) = 0;
    virtual void PointerExit(Vector2 position) = 0;
    virtual void PointerDown(Vector2 position) = 0;
    virtual void Drag(Vector2 position) = 0;
    virtual void PointerUp(Vector2 position) = 0;

    // World position in field units.
    virtual Vector2 Position() const = 0;
    // The position recorded when the board last settled; the suggestion measures with it.
    virtual Vector2 CachePosition() const = 0;
    virtual float Diameter() const = 0;
    virtual FieldPieceType Type() const = 0;
    virtual std::string CurrentAnimStateName() const = 0;
    // The special this piece announces as the last piece of the chain being drawn.
    virtual SpecialPieceType SpecialBalloonType() const = 0;

    virtual void Init() = 0;
    virtual void SetType(FieldPieceType type) = 0;
    virtual void SetIndex(int rowIndex, int lineIndex) = 0;
    // (rowIndex, lineIndex), valid between moves.
    virtual std::pair<int, int> GetIndex() const = 0;
    virtual void MovePosition(Vector2 position, float duration, std::function<void()> onCompleted) = 0;
    // Plays the piece's leaving animation: Get, or Hide when the boss takes it.
    virtual void RemovePiece(RemovePieceType type, std::function<void()> onCompleted) = 0;
    virtual void SetCachePosition() = 0;
    virtual void Play(FieldPieceAnim anim, std::function<void()> onCompleted) = 0;
    // Flies to the goal counter of the given kind.
    virtual void SetClearConditionsPos(Vector2 position, ClearConditionsType type,
                                       std::function<void()> onCompleted) = 0;
    virtual void ShowLight() = 0;
    virtual void HideLight() = 0;
    // Back to full brightness.
    virtual void FadeOutPiece() = 0;
    // Dimmed: the piece cannot join the chain being drawn.
    virtual void FadeInPiece() = 0;
    virtual void ShowSpecialBalloon(SpecialPieceType type, Vector2 direction) = 0;
    virtual void HideSpecialBalloon() = 0;
    virtual void SetSortingOrder(int order) = 0;
    virtual void SetEyesActive(bool isOpen) = 0;
    virtual void ShowConfirm() = 0;
    virtual void HideConfirm() = 0;

    virtual FieldPieceView& View() = 0;
    virtual const FieldPieceView& View() const = 0;
};

using FieldPiecePtr = std::shared_ptr<IFieldPiecePresenter>;

// The facet of a piece, or null when the piece has none.
template <typename Facet> Facet* GetPieceFacet(const FieldPiecePtr& piece)
{
    return piece ? dynamic_cast<Facet*>(piece.get()) : nullptr;
}

} // namespace Tessel
