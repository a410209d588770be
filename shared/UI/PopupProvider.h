#pragma once

#include "shared/Resource/Provider/IResourceProvider.h"
#include "shared/UI/IPopupProvider.h"
#include "shared/Utility/Singleton.h"

#include "engine/Math/Vector2.h"
#include "engine/Rendering/Camera.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/Scenes/Scene.h"
#include "engine/UI/Canvas.h"

#include <memory>
#include <stack>
#include <string>

namespace Shared::UI
{

// Opens every popup of the client in a popup scene of its own, above all other scenes: the
// first Provide makes the scene "Popups_<GUID>" with "PopupRoot" (layer "Popup"), its camera
// "PopupCamera" (clears nothing, renders only "Popup", at the set depth) and its canvas
// "PopupCanvas" (drawn through that camera, scaled as Setup says). Popup templates are loaded
// through the locator's resource provider bound to the popup scene; a popup's first close
// (while any is open) destroys it, and the last close removes the popup scene with what was
// bound to it. The active scene stays the one that was active before each Provide. A popup
// still open when the provider is destroyed stays as it is. Main thread only.
class PopupProvider : public Utility::Singleton<PopupProvider>, public IPopupProvider
{
public:
    void Setup(Engine::Vector2 canvasReferenceResolution, int canvasScreenMatchMode, int uiScaleMode,
               int cameraDepth);

    // Throws std::runtime_error when the template cannot be loaded; a template without an
    // IPopupOperate root component is destroyed again, logged, and answered empty.
    std::shared_ptr<IPopupOperate> ProvidePopup(const std::string& templatePath) override;

    bool HasPopup() const { return !_popupStacks.empty(); }
    // The popup scene; invalid while no popup is open.
    const Engine::Scene& PopupScene() const { return _popupScene; }

private:
    friend class Utility::Singleton<PopupProvider>;
    PopupProvider() = default;

    void SetupScene();
    void ChangeOrder() {}
    void Close(const std::shared_ptr<Engine::GameObject>& popup);
    void RemoveScene();

    std::shared_ptr<Utility::Resource::Provider::IResourceProvider> _provider;
    Engine::Vector2 _canvasReferenceResolution{};
    int _canvasScreenMatchMode = 0;
    int _uiScaleMode = 0;
    Engine::Scene _popupScene;
    Engine::Scene _prevActiveScene;
    Engine::Ref<Engine::GameObject> _popupRoot;
    Engine::Ref<Engine::Canvas> _niaCanvas;
    Engine::Ref<Engine::Camera> _popupCamera;
    int _cameraDepth = 0;
    std::stack<std::shared_ptr<IPopupOperate>> _popupStacks;
    std::string _popupSceneName = "Popups";
    // Expires with the provider, so the close subscription of a popup still open then does nothing.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

} // namespace Shared::UI
