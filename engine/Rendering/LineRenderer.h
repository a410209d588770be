#pragma once

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Scenes/Component.h"

#include <vector>

namespace Engine
{

// A polyline of a width and colour, drawn by the cameras whose culling mask has its object's
// layer. Positions are world units, which the stand-in's cameras show 1:1 as screen pixels
// from the bottom left. Main thread only.
class LineRenderer : public Component
{
public:
    const std::vector<Vector2>& Positions() const { return _positions; }
    void SetPositions(std::vector<Vector2> positions) { _positions = std::move(positions); }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

private:
    std::vector<Vector2> _positions;
    float _width = 1;
    Color _color = Color::White();
};

} // namespace Engine
