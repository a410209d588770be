#pragma once

#include "engine/Assets/Texture2D.h"
#include "engine/UI/Graphic.h"

#include <memory>

namespace Engine
{

// A picture stretched over its rectangle and tinted by its colour; without a sprite the
// rectangle is filled with the colour.
class Image : public Graphic
{
public:
    const std::shared_ptr<Texture2D>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Texture2D> sprite) { _sprite = std::move(sprite); }

private:
    std::shared_ptr<Texture2D> _sprite;
};

} // namespace Engine
