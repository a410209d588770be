#pragma once

#include "engine/Scenes/Component.h"

namespace Engine
{

// Stacks the active children of its object from the top down, each stretched across the
// object's width and keeping its own height, with a spacing between them. Applied in the
// LateUpdate phase of every frame (before drawing) and by Arrange. Main thread only.
class VerticalLayoutGroup : public Component
{
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }

    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }

private:
    float _spacing = 0;
};

} // namespace Engine
