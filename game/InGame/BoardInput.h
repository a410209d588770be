#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Piece/IFieldPiecePresenter.h"

#include "engine/Math/Vector2.h"
#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/PointerHandlers.h"

#include <optional>

namespace Tessel
{

class BoardView;

// Turns pointer events on the board into the pieces' pointer events the field presenter
// listens to: pointer-down on the piece under the pointer, pointer-enter on each new piece the
// moving pointer reaches near its centre (every cell its path crosses, so a quick drag skips
// none, while a diagonal step through a corner does not touch the cells beside it), and
// pointer-up at the release on the piece under the pointer, or on the pressed piece when the
// pointer left the board. Only the first pointer down drives the board. Main thread only.
class BoardInput : public Engine::Component,
                   public Engine::IPointerDownHandler,
                   public Engine::IDragHandler,
                   public Engine::IPointerUpHandler
{
public:
    explicit BoardInput(const std::shared_ptr<BoardView>& view) : _view(view) {}

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

private:
    // The piece of the cell under the point (near: only close to the cell's centre).
    FieldPiecePtr PieceAtScreen(Engine::Vector2 screen, std::optional<FieldCell>& cell, bool near) const;
    void EnterAt(Engine::Vector2 screen);

    Engine::Ref<BoardView> _view;
    std::optional<int> _pointerId;
    FieldPiecePtr _pressed;
    std::optional<FieldCell> _lastCell;
    Engine::Vector2 _lastPosition;
};

} // namespace Tessel
