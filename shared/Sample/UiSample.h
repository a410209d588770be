#pragma once

#include "engine/Math/Rect.h"
#include "engine/Scenes/Component.h"
#include "engine/Streams/Disposable.h"

#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class Text;
} // namespace Engine

namespace Shared::Sample
{

// The shared utilities' sample: a list and a grid over a model, an open dropdown, two stacked
// popups, a touch pad that names each recognised gesture (and draws the trail of a drag), a mixer with two
// groups cross-fading back and forth (with a volume bar per group) and a button that opens the consent
// popups. All built in code, laid out on a 1080 × 1920 reference canvas.
class UiSample
{
public:
    static constexpr const char* SceneName = "UiSample";

    // Registers the scene and its assets (mixer, tones, templates) with the current frame loop.
    static void Register();
    // Lets go of the process-wide services the sample set up (audio mixer operator, popup and
    // resource providers, locator entries); call before the frame loop ends.
    static void Shutdown();
};

// The sample's root component, naming what it shows so that programs and tests can find it.
class UiSampleView : public Engine::Component
{
public:
    std::shared_ptr<Engine::GameObject> list;
    std::shared_ptr<Engine::GameObject> grid;
    std::shared_ptr<Engine::GameObject> dropdown;
    std::shared_ptr<Engine::GameObject> touchPad;
    std::shared_ptr<Engine::Text> gestureText;
    std::shared_ptr<Engine::GameObject> mixerBarA;
    std::shared_ptr<Engine::GameObject> mixerBarB;
    std::shared_ptr<Engine::GameObject> consentButton;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { _fade.Dispose(); }

private:
    void CrossFade(bool towardsB);

    Engine::Disposable _fade;
};

} // namespace Shared::Sample
