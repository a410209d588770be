#include "app/Sample/SampleApplicationStartBehavior.h"

#include "app/Sample/SampleApplicationStartBehaviorStatus.h"

#include "engine/Log/Log.h"

#include <memory>

namespace ZQ::SceneLoom::Sample
{

namespace
{
Engine::Routine RunPhase(const char* name, Engine::Observer<StartStatus> observer)
{
    Engine::Log::Info(name);
    observer.OnNext(std::make_shared<SampleApplicationStartBehaviorStatus>(1.0f));
    observer.OnCompleted();
    co_return;
}
} // namespace

Engine::Routine SampleApplicationStartBehavior::DoLaunch(Engine::Observer<StartStatus> observer)
{
    return RunPhase("DoLaunch", std::move(observer));
}

Engine::Routine SampleApplicationStartBehavior::DoInitialize(Engine::Observer<StartStatus> observer)
{
    return RunPhase("DoInitialize", std::move(observer));
}

} // namespace ZQ::SceneLoom::Sample
