/*
 * Follows one pointer from press to release and hands it to the pieces. OnPointerDown claims the
 * pointer by storing its id, OnDrag walks the path from _lastPosition and lets EnterAt report new
 * cells, and OnPointerUp clears the state. All of them find pieces through PieceAtScreen, which
 * asks the BoardView.
 */
#include "game/InGame/BoardInput.h"

#include "game/InGame/BoardView.h"

#include "puzzle/Field/FieldLines.h"

#include <algorithm>
#include <cmath>

namespace Tessel
{

// cell is an output too: it is set even if the cell holds no piece, and empty when no cell matches
// or the view is gone.
FieldPiecePtr BoardInput::PieceAtScreen(Engine::Vector2 screen, std::optional<FieldCell>& cell, bool near) const
{
    auto view = _view.Get();
    cell = !view ? std::nullopt : near ? view->CellNear(screen) : view->CellAt(screen);
    return cell ? PieceAt(view->Field().Lines(), cell->first, cell->second) : nullptr;
}

void BoardInput::OnPointerDown(const Engine::PointerEventData& data)
{
    if (_pointerId)
    {
        return;
    }
    std::optional<FieldCell> cell;
    auto piece = PieceAtScreen(data.position, cell, false);
    if (!piece)
    {
        return;
    }
    _pointerId = data.pointerId;
    _pressed = piece;
    _lastCell = cell;
    _lastPosition = data.position;
    piece->PointerDown(piece->Position());
}

void BoardInput::EnterAt(Engine::Vector2 screen)
{
    std::optional<FieldCell> cell;
    auto piece = PieceAtScreen(screen, cell, true);
    if (!cell || cell == _lastCell)
    {
        return;
    }
    // Remembered even without a piece, so returning to the cell before it counts as a new entry.
    _lastCell = cell;
    if (piece)
    {
        piece->PointerEnter(piece->Position());
    }
}

void BoardInput::OnDrag(const Engine::PointerEventData& data)
{
    auto view = _view.Get();
    if (!view || data.pointerId != _pointerId)
    {
        return;
    }
    // Every cell on the way from the last position, in steps of a quarter cell.
    const auto cellPixels = view->CellScreenPosition({0, 1}) - view->CellScreenPosition({0, 0});
    // With cells 80 pixels high the step is 20, so a move of 100 pixels is checked at 5 points.
    // The minimum of 1 rules out a division by zero.
    const float step = std::max(1.0f, std::abs(cellPixels.y) * 0.25f);
    const float distance = Engine::Vector2::Distance(_lastPosition, data.position);
    const int steps = std::clamp(static_cast<int>(std::ceil(distance / step)), 1, 256);
    for (int i = 1; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        EnterAt(_lastPosition + (data.position - _lastPosition) * t);
    }
    _lastPosition = data.position;
}

void BoardInput::OnPointerUp(const Engine::PointerEventData& data)
{
    // An empty _pointerId equals no id, so past this check a press was accepted and _pressed is
    // set.
    if (data.pointerId != _pointerId)
    {
        return;
    }
    std::optional<FieldCell> cell;
    auto piece = PieceAtScreen(data.position, cell, false);
    auto released = piece ? piece : _pressed;
    _pointerId.reset();
    _pressed.reset();
    _lastCell.reset();
    released->PointerUp(released->Position());
}

} // namespace Tessel
