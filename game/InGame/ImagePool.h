#pragma once

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Scenes/GameObject.h"
#include "engine/UI/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

// A layer of images redrawn every frame: between Begin and End each Draw places the next image
// of the layer (made the first time it is needed), and End hides the images this frame did not
// use. Images are children of the layer's object, placed by their centre in the parent's
// coordinates from its bottom left, and never catch pointer events. Main thread only.
class ImagePool
{
public:
    ImagePool(const std::shared_ptr<Engine::GameObject>& parent, std::string name);

    void Begin() { _used = 0; }
    // A sprite tinted by the colour, or (without a sprite) a rectangle of the colour.
    void Draw(const std::shared_ptr<Engine::Texture2D>& sprite, Engine::Color color, Engine::Vector2 centre,
              Engine::Vector2 size);
    void End();

    std::size_t Count() const { return _used; }
    const std::shared_ptr<Engine::GameObject>& Layer() const { return _layer; }

private:
    std::shared_ptr<Engine::GameObject> _layer;
    std::string _name;
    std::vector<std::shared_ptr<Engine::Image>> _images;
    std::size_t _used = 0;
};

} // namespace Tessel
