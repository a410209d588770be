#include "game/Scenes/GameCanvas.h"

#include "game/Start/StartSettings.h"

#include "engine/Rendering/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RectTransform.h"

namespace Tessel
{

std::shared_ptr<Engine::GameObject> GameCanvas::Create(std::string name)
{
    // The screen draws through a camera of its own at depth 0, so the popup layer's camera
    // (a higher depth) draws its popups over it; an overlay canvas would cover them.
    auto camera = Engine::GameObject::Create(name + "Camera")->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color::FromBytes(0, 0, 0));
    auto root = Engine::GameObject::Create(std::move(name));
    root->AddComponent<Engine::RectTransform>();
    auto canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(StartSettings::BaseScreenSize());
    root->AddComponent<Engine::GraphicRaycaster>();
    return root;
}

} // namespace Tessel
