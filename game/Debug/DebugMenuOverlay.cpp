/*
 * Keeps one debug button alive across scenes. Ensure returns the overlay held in Current, or
 * builds a camera, a canvas drawn by it and the button, and then stores the new overlay there. A
 * press goes through the button's subscription to Press, which opens the menu.
 */
#include "game/Debug/DebugMenuOverlay.h"

#include "game/Debug/DebugMenuPopup.h"
#include "game/Start/StartSettings.h"

#include "engine/Rendering/Camera.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/UiFactory.h"

namespace Tessel
{

namespace
{
// Get gives nothing once the overlay is destroyed, which makes Ensure build a new one.
Engine::Ref<DebugMenuOverlay>& Current()
{
    static Engine::Ref<DebugMenuOverlay> overlay;
    return overlay;
}
} // namespace

std::shared_ptr<DebugMenuOverlay> DebugMenuOverlay::Ensure()
{
    if (auto existing = Current().Get())
    {
        return existing;
    }
    auto cameraObject = Engine::GameObject::Create("DebugMenuCamera");
    auto camera = cameraObject->AddComponent<Engine::Camera>();
    // Clearing nothing keeps the picture of the cameras drawn before this one; a clear would wipe
    // the screen behind the button.
    camera->SetClearFlags(Engine::CameraClearFlags::Nothing);
    camera->SetDepth(CameraDepth);
    auto root = Engine::GameObject::Create("DebugMenuOverlay");
    root->AddComponent<Engine::RectTransform>();
    auto canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(StartSettings::BaseScreenSize());
    root->AddComponent<Engine::GraphicRaycaster>();
    auto overlay = root->AddComponent<DebugMenuOverlay>();
    auto button = Engine::UiFactory::CreateButton("DebugMenuButton", root, {0, 0}, {6, 6}, {120, 48}, "DEBUG",
                                                  Engine::Color::FromBytes(90, 90, 110, 200), 22);
    // The overlay owns the subscription, so a strong pointer in the handler would make the two
    // keep each other alive.
    std::weak_ptr<DebugMenuOverlay> weak = overlay;
    Engine::AddTo(button->OnClick().Subscribe(
                      [weak](const Engine::Unit&)
                      {
                          if (auto self = weak.lock())
                          {
                              self->Press();
                          }
                      }),
                  *overlay);
    // Camera and canvas are separate objects, so both must be kept: the canvas is drawn through
    // this camera.
    Engine::DontDestroyOnLoad(*cameraObject);
    Engine::DontDestroyOnLoad(*root);
    Current() = overlay;
    return overlay;
}

void DebugMenuOverlay::Press()
{
    DebugMenuPopup::Show();
}

} // namespace Tessel
