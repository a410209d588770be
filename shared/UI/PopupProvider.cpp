/*
 * Loads popup templates into a scene kept for popups and shows them on one shared canvas.
 * ProvidePopup builds that scene through SetupScene when there is none, instantiates the template
 * and subscribes to its close event, which leads to Close. An empty _popupStacks lets RemoveScene
 * tear the scene down; that leaves _popupScene invalid, which tells the next ProvidePopup to build
 * afresh. Setup has to come first, since it fetches the resource provider.
 */
#include "shared/UI/PopupProvider.h"

#include "shared/Utility/Locator.h"

#include "engine/Assets/Prefab.h"
#include "engine/Files/Random.h"
#include "engine/Log/Log.h"
#include "engine/Scenes/LayerMask.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Streams/Operators/First.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RectTransform.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Shared::UI
{

namespace
{
// The popup camera draws only the popup layer: every object of a popup goes on it, not only
// its root, or its parts would not show.
void SetLayerOfHierarchy(Engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (const auto& child : object.Children())
    {
        SetLayerOfHierarchy(*child, layer);
    }
}

// A random (version 4) GUID in its usual text form, drawn from the engine's generator.
std::string NewGuid()
{
    std::string digits;
    for (int i = 0; i < 32; ++i)
    {
        int digit = Engine::Random::Range(0, 16);
        if (i == 12)
        {
            digit = 4;
        }
        else if (i == 16)
        {
            // Index 16 opens the fourth group, whose first digit must be 8, 9, a or b: a drawn 13
            // becomes 8 + 13 % 4 = 9.
            digit = 8 + digit % 4;
        }
        digits += "0123456789abcdef"[digit];
    }
    return fmt::format("{}-{}-{}-{}-{}", digits.substr(0, 8), digits.substr(8, 4), digits.substr(12, 4),
                       digits.substr(16, 4), digits.substr(20));
}
} // namespace

// Only stores the values: SetupScene reads them, so a popup scene already built keeps its old
// ones. A resource provider registered after this call is not picked up until Setup runs again.
void PopupProvider::Setup(Engine::Vector2 canvasReferenceResolution, int canvasScreenMatchMode,
                          int uiScaleMode, int cameraDepth)
{
    _provider = Utility::Locator::Instance()->Resolve<Utility::Resource::Provider::IResourceProvider>();
    _canvasReferenceResolution = canvasReferenceResolution;
    _canvasScreenMatchMode = canvasScreenMatchMode;
    _uiScaleMode = uiScaleMode;
    _cameraDepth = cameraDepth;
}

void PopupProvider::SetupScene()
{
    _popupStacks = {};
    // The GUID gives each popup scene its own name, which ProvidePopup passes to LoadOnScene to
    // bind what it loads.
    _popupScene = Engine::SceneManager::CreateScene(fmt::format("{0}_{1}", _popupSceneName, NewGuid()));
    Engine::SceneManager::SetActiveScene(_popupScene);
    const int layer = Engine::LayerMask::NameToLayer("Popup");

    auto root = Engine::GameObject::Create("PopupRoot");
    root->SetLayer(layer);
    _popupRoot = root;

    auto cameraObject = Engine::GameObject::Create("PopupCamera", root);
    cameraObject->SetLayer(layer);
    auto camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::Nothing);
    camera->SetDepth(static_cast<float>(_cameraDepth));
    camera->SetCullingMask(Engine::LayerMask::GetMask({"Popup"}));
    _popupCamera = camera;

    auto canvasObject = Engine::GameObject::Create("PopupCanvas", root);
    canvasObject->SetLayer(layer);
    auto canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(static_cast<Engine::CanvasScaler::ScaleMode>(_uiScaleMode));
    scaler->SetReferenceResolution(_canvasReferenceResolution);
    scaler->SetScreenMatchMode(static_cast<Engine::CanvasScaler::ScreenMatchMode>(_canvasScreenMatchMode));
    canvasObject->AddComponent<Engine::GraphicRaycaster>();
    _niaCanvas = canvas;
}

std::shared_ptr<IPopupOperate> PopupProvider::ProvidePopup(const std::string& templatePath)
{
    // Saved before SetupScene, which makes the popup scene active; read later, it would name the
    // popup scene itself.
    _prevActiveScene = Engine::SceneManager::GetActiveScene();
    if (!_popupScene.IsValid())
    {
        SetupScene();
    }
    Engine::SceneManager::SetActiveScene(_popupScene);
    // Without a provider the template stays empty, so this ends in the same cleanup and exception
    // as a failed load.
    auto popupTemplate =
        _provider ? _provider->LoadOnScene<Engine::Prefab>(templatePath, _popupScene.Name()) : nullptr;
    if (!popupTemplate)
    {
        Engine::SceneManager::SetActiveScene(_prevActiveScene);
        // The scene goes only when no other popup is open, or those would go with it.
        if (!HasPopup())
        {
            RemoveScene();
        }
        throw std::runtime_error("PopupProvider: cannot load the popup template " + templatePath);
    }
    auto popup = popupTemplate->Instantiate(_niaCanvas->GameObject());
    SetLayerOfHierarchy(*popup, Engine::LayerMask::NameToLayer("Popup"));
    auto operate = popup->GetComponent<IPopupOperate>();
    Engine::SceneManager::SetActiveScene(_prevActiveScene);
    if (!operate)
    {
        Engine::Log::Error("PopupProvider: the popup " + templatePath + " has no IPopupOperate component");
        Engine::Destroy(popup);
        if (!HasPopup())
        {
            RemoveScene();
        }
        return nullptr;
    }
    Engine::Ref<Engine::GameObject> weakPopup = popup;
    const std::weak_ptr<int> alive = _lifetime;
    // The lifetime test stands first because HasPopup reads this object, which may be gone by
    // then. First comes after Where, so a close that was filtered out does not use up the single
    // one let through. The subscription is tied to the popup and holds it only weakly.
    Engine::AddTo(operate->OnClose()
                      .Where([this, alive](const Engine::Unit&) { return !alive.expired() && HasPopup(); })
                      .First()
                      .Subscribe([this, weakPopup](const Engine::Unit&) { Close(weakPopup.Get()); },
                                 [](std::exception_ptr) {}),
                  *popup);
    _popupStacks.push(operate);
    ChangeOrder();
    return operate;
}

void PopupProvider::Close(const std::shared_ptr<Engine::GameObject>& popup)
{
    // Popping an empty std::stack is undefined; the HasPopup filter on the close event keeps that
    // from happening here.
    _popupStacks.pop();
    ChangeOrder();
    if (popup)
    {
        Engine::Destroy(popup);
    }
    if (_popupStacks.empty())
    {
        RemoveScene();
    }
}

void PopupProvider::RemoveScene()
{
    if (auto root = _popupRoot.Get())
    {
        Engine::Destroy(root);
    }
    _popupRoot.Reset();
    _popupCamera.Reset();
    _niaCanvas.Reset();
    if (_popupScene.IsValid())
    {
        Engine::SceneManager::UnloadSceneAsync(_popupScene);
    }
    _popupScene = Engine::Scene();
}

} // namespace Shared::UI
