#pragma once

#include "app/IApplicationStartBehaviorStatus.h"

#include "engine/Streams/Observer.h"
#include "engine/Tasks/Routine.h"

namespace ZQ::SceneLoom
{

// The start-up work of the application, in two phases. Each returns the phase's step
// routine, which reports any number of statuses to the observer and then ends the phase
// with OnCompleted, or fails it with OnError (or by throwing from a step).
class IApplicationStartBehavior
{
public:
    virtual ~IApplicationStartBehavior() = default;
    virtual Engine::Routine DoLaunch(Engine::Observer<StartStatus> observer) = 0;
    virtual Engine::Routine DoInitialize(Engine::Observer<StartStatus> observer) = 0;
};

} // namespace ZQ::SceneLoom
