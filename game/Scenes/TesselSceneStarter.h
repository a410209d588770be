#pragma once

#include "game/Scenes/ScreenTransition.h"

#include "app/SceneStarter.h"

namespace Tessel
{

// Base of the game's scene starters: on waking it takes the scene's context, then hides the
// common screen transition.
template <typename TContext> class TesselSceneStarter : public ZQ::SceneLoom::SceneStarter<TContext>
{
protected:
    void Awake() override
    {
        ZQ::SceneLoom::SceneStarter<TContext>::Awake();
        ScreenTransition::HideTransition();
    }
};

} // namespace Tessel
