/*
 * Reuses UI images from frame to frame: Draw takes the next one in the list and End switches off
 * those left over. Begin must come before a frame's draws and End after them, or old images stay
 * visible.
 */
#include "game/InGame/ImagePool.h"

#include "engine/UI/RectTransform.h"
#include "engine/UI/UiFactory.h"

namespace Tessel
{

ImagePool::ImagePool(const std::shared_ptr<Engine::GameObject>& parent, std::string name)
    : _layer(Engine::UiFactory::CreateStretched(name, parent)), _name(std::move(name))
{
}

void ImagePool::Draw(const std::shared_ptr<Engine::Texture2D>& sprite, Engine::Color color, Engine::Vector2 centre,
                     Engine::Vector2 size)
{
    // The pool grows only when all its images are taken, and it never shrinks.
    if (_used == _images.size())
    {
        auto object = Engine::UiFactory::Create(_name + std::to_string(_used), _layer, {0, 0}, {0, 0}, size);
        object->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        auto image = Engine::UiFactory::AddImage(object, color);
        image->SetRaycastTarget(false);
        _images.push_back(std::move(image));
    }
    auto& image = _images[_used++];
    auto object = image->GameObject();
    auto rect = object->GetComponent<Engine::RectTransform>();
    // Everything is set again, because the image may have shown something else last frame.
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    image->SetSprite(sprite);
    image->SetColor(color);
    if (!object->ActiveSelf())
    {
        object->SetActive(true);
    }
}

void ImagePool::End()
{
    for (std::size_t i = _used; i < _images.size(); ++i)
    {
        if (_images[i]->GameObject()->ActiveSelf())
        {
            _images[i]->GameObject()->SetActive(false);
        }
    }
}

} // namespace Tessel
