#pragma once

#include "engine/Math/Color.h"
#include "engine/Scenes/Component.h"

namespace Engine
{

// Base of what a canvas draws in its object's layout rectangle: a colour and whether the
// graphic catches pointer events (raycast target). Main thread only.
class Graphic : public Component
{
public:
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

private:
    Engine::Color _color = Engine::Color::White();
    bool _raycastTarget = true;
};

} // namespace Engine
