/*
 * Builds the common background of a popup and answers the panel, under which the caller places its
 * content; the shade is added first, as the panel's earlier sibling.
 */
#include "game/Popups/PopupFrame.h"

#include "engine/UI/UiFactory.h"

namespace Tessel
{

std::shared_ptr<Engine::GameObject> PopupFrame::Build(const std::shared_ptr<Engine::GameObject>& root,
                                                      Engine::Vector2 size)
{
    Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Shade", root), ShadeColor);
    auto panel = Engine::UiFactory::Create("Panel", root, {0.5f, 0.5f}, {0, 0}, size);
    Engine::UiFactory::AddImage(panel, PanelColor);
    return panel;
}

} // namespace Tessel
