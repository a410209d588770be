#pragma once

#include "app/Sample/SampleContextA.h"
#include "app/Sample/SampleSceneAView.h"
#include "app/SceneStarter.h"

#include "engine/Scenes/Ref.h"

namespace ZQ::SceneLoom::Sample
{

// Starts scene A: asks for the launch phase, and for each of its statuses waits for the
// first frame on which a key or touch goes down, then connects to "SceneB" (replacing the
// scenes) with a SampleContextB named "テストユーザー", after the view has hidden. Its
// subscriptions end with its object.
class SampleSceneAStarter final : public SceneStarter<SampleContextA>
{
public:
    explicit SampleSceneAStarter(Engine::Ref<SampleSceneAView> view) : _view(std::move(view)) {}

protected:
    void Start() override;

private:
    void ConnectToSceneB();

    Engine::Ref<SampleSceneAView> _view;
};

} // namespace ZQ::SceneLoom::Sample
