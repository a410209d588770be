#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Streams/Observable.h"
#include "engine/Core/Unit.h"

namespace ZQ::SceneLoom::Sample
{

// The view of the sample's scene A; it has nothing to animate away.
class SampleSceneAView final : public Engine::Component
{
public:
    // Completes once the view is hidden: at once.
    Engine::Observable<Engine::Unit> Hide() const { return Engine::Observable<Engine::Unit>::Empty(); }
};

} // namespace ZQ::SceneLoom::Sample
