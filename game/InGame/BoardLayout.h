#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldLines.h"
#include "puzzle/Vector2.h"

#include "engine/Math/Vector2.h"

#include <optional>

namespace Tessel
{

// How the board's field units map onto the board's rectangle on the canvas: one scale and
// offset that fit the whole board (every line's slots, each 78 units square) into the
// largest rectangle of the board's aspect inside the given area. Board coordinates are
// canvas units from the board rectangle's bottom left.
class BoardLayout
{
public:
    BoardLayout(const FieldLines& lines, Engine::Vector2 area);

    // The board rectangle's size in canvas units.
    Engine::Vector2 Size() const { return _size; }
    // Canvas units per field unit.
    float Scale() const { return _scale; }
    // One cell's side in canvas units.
    float CellSize() const;

    Engine::Vector2 ToBoard(Vector2 field) const;
    Vector2 ToField(Engine::Vector2 board) const;
    // The centre of the cell's slot, in board coordinates.
    Engine::Vector2 CellCenter(FieldCell cell) const;
    // The cell whose square holds the point (board coordinates), if any slot of the board does.
    std::optional<FieldCell> CellAt(Engine::Vector2 board) const;
    // The cell whose centre lies within NearRadius cells of the point: a pointer crossing a
    // corner diagonally reaches neither of the two cells beside the corner.
    std::optional<FieldCell> CellNear(Engine::Vector2 board) const;

    static constexpr float NearRadius = 0.42f;

private:
    const FieldLines& _lines;
    Vector2 _fieldMin;
    Engine::Vector2 _size;
    float _scale = 1;
};

} // namespace Tessel
