/*
 * Makes sure scene B has a context before Start, then subscribes to start-up, whose statuses each
 * read that context's name.
 */
#include "app/Sample/SampleSceneBStarter.h"

#include "app/ApplicationStarter.h"
#include "app/Sample/SampleApplicationStartBehavior.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Log/Log.h"

namespace ZQ::SceneLoom::Sample
{

void SampleSceneBStarter::Awake()
{
    // Must come first: it overwrites the context with whatever is mounted, so a default set
    // earlier would be lost.
    SceneStarter::Awake();
    if (!HasContext())
    {
        SetContext(std::make_shared<SampleContextB>());
    }
}

void SampleSceneBStarter::Start()
{
    Engine::AddTo(ApplicationStarter<SampleApplicationStartBehavior>::Instance()->Initialize().Subscribe(
                      [this](const StartStatus&) { Engine::Log::Info(Context()->Name); },
                      [](std::exception_ptr error) { Engine::Log::Exception(error); }),
                  *GameObject());
}

} // namespace ZQ::SceneLoom::Sample
