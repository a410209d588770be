#pragma once

#include "app/IApplicationStartBehavior.h"

namespace ZQ::SceneLoom::Sample
{

// The framework sample's start-up: each phase logs its name ("DoLaunch", "DoInitialize"),
// reports progress 1 and completes, all in its first step.
class SampleApplicationStartBehavior final : public IApplicationStartBehavior
{
public:
    Engine::Routine DoLaunch(Engine::Observer<StartStatus> observer) override;
    Engine::Routine DoInitialize(Engine::Observer<StartStatus> observer) override;
};

} // namespace ZQ::SceneLoom::Sample
