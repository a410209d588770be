/*
 * Sets a rect's anchored position and returns the same pointer for chaining. The X form writes the
 * current y back unchanged. Both dereference Rect unchecked, so it must not be null.
 */
#pragma once

#include "engine/UI/RectTransform.h"

#include <memory>

namespace Shared::Extension
{

class TransformExtension
{
public:
    static std::shared_ptr<Engine::RectTransform>
    SetAnchoredPosition(const std::shared_ptr<Engine::RectTransform>& Rect, Engine::Vector2 Pos)
    {
        Rect->SetAnchoredPosition(Pos);
        return Rect;
    }
    static std::shared_ptr<Engine::RectTransform>
    SetAnchoredPositionX(const std::shared_ptr<Engine::RectTransform>& Rect, float X)
    {
        Rect->SetAnchoredPosition({X, Rect->AnchoredPosition().y});
        return Rect;
    }
};

} // namespace Shared::Extension
