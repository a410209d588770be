#pragma once

#include "engine/Assets/Texture2D.h"
#include "engine/UI/Graphic.h"

#include <memory>

namespace Engine
{

// A texture shown as it is (a video's current picture, a render result) over its rectangle,
// tinted by its colour; draws nothing without a texture.
class RawImage : public Graphic
{
public:
    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { _texture = std::move(texture); }

private:
    std::shared_ptr<Texture2D> _texture;
};

} // namespace Engine
