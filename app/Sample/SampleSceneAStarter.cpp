#include "app/Sample/SampleSceneAStarter.h"

#include "app/ApplicationStarter.h"
#include "app/Sample/SampleApplicationStartBehavior.h"
#include "app/Sample/SampleContextB.h"
#include "app/SceneConnectProvider.h"

#include "engine/Streams/EveryUpdate.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Core/Input.h"
#include "engine/Log/Log.h"

namespace ZQ::SceneLoom::Sample
{

void SampleSceneAStarter::Start()
{
    auto& owner = *GameObject();
    // The subscriptions end with the object, so the callbacks never outlive this component.
    Engine::AddTo(ApplicationStarter<SampleApplicationStartBehavior>::Instance()->Launch().Subscribe(
                      [this, &owner](const StartStatus&)
                      {
                          Engine::AddTo(Engine::EveryUpdate()
                                            .Where([](const long&) { return Engine::Input::AnyKeyDown(); })
                                            .First()
                                            .Subscribe([this](const long&) { ConnectToSceneB(); }),
                                        owner);
                      },
                      [](std::exception_ptr error) { Engine::Log::Exception(error); }),
                  owner);
}

void SampleSceneAStarter::ConnectToSceneB()
{
    auto context = std::make_shared<SampleContextB>();
    context->Name = "テストユーザー";
    auto wait = _view ? _view->Hide() : Engine::Observable<Engine::Unit>::Empty();
    SceneConnectProvider::Instance()
        ->ProvideConnector("SceneB", LoadSceneFunction::Single, context, wait)
        ->Connect();
}

} // namespace ZQ::SceneLoom::Sample
