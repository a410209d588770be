#pragma once

#include "delivery/Build/PictureDescription.h"

#include "engine/Assets/Texture2D.h"

#include <memory>
#include <string>

namespace Courier
{

// Draws a picture description: every layer in order over a transparent background, blended
// "over" what lies below. Edges are anti-aliased from each shape's distance to the pixel
// centre; letters by the area each font pixel covers. The same description gives the same
// pixels.
class PicturePainter
{
public:
    static std::shared_ptr<Engine::Texture2D> Paint(const PictureDescription& picture, std::string name);
};

} // namespace Courier
