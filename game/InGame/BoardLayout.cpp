/*
 * Works out the scale and offset that place the field on the canvas, and converts points and cells
 * between the two. The constructor measures the slots once; ToBoard and ToField are inverses of
 * each other built on the resulting _fieldMin and _scale. The cell lookups read the lines again at
 * each call through a stored reference, so the lines must outlive the layout.
 */
#include "game/InGame/BoardLayout.h"

#include "puzzle/InGameParameter.h"
#include "puzzle/Line/FieldLinePresenter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tessel
{

namespace
{
constexpr float Half = InGameParameter::CellWidth * 0.5f;
} // namespace

BoardLayout::BoardLayout(const FieldLines& lines, Engine::Vector2 area) : _lines(lines)
{
    // The bounds start inverted, so minX stays above maxX exactly when no slot was seen.
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    for (const auto& line : lines)
    {
        for (int row = 0; row < line->Count(); ++row)
        {
            auto centre = line->SlotPosition(row);
            minX = std::min(minX, centre.x - Half);
            maxX = std::max(maxX, centre.x + Half);
            minY = std::min(minY, centre.y - Half);
            maxY = std::max(maxY, centre.y + Half);
        }
    }
    if (minX > maxX)
    {
        // A board without slots: one empty cell's square, so every mapping stays finite.
        minX = minY = -Half;
        maxX = maxY = Half;
    }
    _fieldMin = {minX, minY};
    // The smaller ratio fits both directions: a field of 780 by 780 in an area of 1170 by 1560
    // gives 1.5 and 2, so the scale is 1.5 and the size 1170 by 1170.
    _scale = std::min(area.x / (maxX - minX), area.y / (maxY - minY));
    _size = {(maxX - minX) * _scale, (maxY - minY) * _scale};
}

float BoardLayout::CellSize() const
{
    return InGameParameter::CellWidth * _scale;
}

Engine::Vector2 BoardLayout::ToBoard(Vector2 field) const
{
    return {(field.x - _fieldMin.x) * _scale, (field.y - _fieldMin.y) * _scale};
}

Vector2 BoardLayout::ToField(Engine::Vector2 board) const
{
    return {board.x / _scale + _fieldMin.x, board.y / _scale + _fieldMin.y};
}

Engine::Vector2 BoardLayout::CellCenter(FieldCell cell) const
{
    return ToBoard(_lines.at(cell.first)->SlotPosition(cell.second));
}

std::optional<FieldCell> BoardLayout::CellAt(Engine::Vector2 board) const
{
    const auto field = ToField(board);
    for (int line = 0; line < static_cast<int>(_lines.size()); ++line)
    {
        const auto& presenter = *_lines[line];
        // A line is a column of slots, so one comparison of x rules out all its rows.
        if (std::abs(field.x - presenter.View().X()) > Half)
        {
            continue;
        }
        for (int row = 0; row < presenter.Count(); ++row)
        {
            // The edge counts as inside; a point on the border of two slots goes to the one found
            // first.
            if (std::abs(field.y - presenter.SlotPosition(row).y) <= Half)
            {
                return FieldCell{line, row};
            }
        }
    }
    return std::nullopt;
}

std::optional<FieldCell> BoardLayout::CellNear(Engine::Vector2 board) const
{
    auto cell = CellAt(board);
    if (!cell)
    {
        return std::nullopt;
    }
    const auto centre = _lines[cell->first]->SlotPosition(cell->second);
    const auto field = ToField(board);
    // With cells of 78 units the reach is 32.76, about 1073 squared. A point 20 off in both
    // directions (800) is near, one 30 off in both (1800) is not.
    const float reach = NearRadius * InGameParameter::CellWidth;
    const float dx = field.x - centre.x;
    const float dy = field.y - centre.y;
    return dx * dx + dy * dy <= reach * reach ? cell : std::nullopt;
}

} // namespace Tessel
