#include "game/Scenes/GameCanvas.h"

#include "game/Start/StartSettings.h"

#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RectTransform.h"

namespace Tessel
{

std::shared_ptr<Engine::GameObject> GameCanvas::Create(std::string name)
{
    auto root = Engine::GameObject::Create(std::move(name));
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    auto scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(StartSettings::BaseScreenSize());
    root->AddComponent<Engine::GraphicRaycaster>();
    return root;
}

} // namespace Tessel
