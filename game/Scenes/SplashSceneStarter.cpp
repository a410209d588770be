/*
 * Runs the launch phase from the splash object and leaves for the title when the launch stream
 * completes. Progress values are ignored. An error is kept and logged, and the splash then stays
 * open, because only completion connects to the title.
 */
#include "game/Scenes/SplashSceneStarter.h"

#include "game/Scenes/SceneNames.h"
#include "game/Start/TesselApplicationStarter.h"

#include "app/ISceneConnectProvider.h"
#include "shared/Utility/Locator.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/GameObject.h"

namespace Tessel
{

void SplashSceneStarter::Start()
{
    // The error handler uses this, so the subscription is tied to the object and ends with it.
    Engine::AddTo(TesselApplicationStarter::Starter::Instance()->Launch().Subscribe(
                      [](const ZQ::SceneLoom::StartStatus&) {},
                      [this](std::exception_ptr error)
                      {
                          _failure = error;
                          Engine::Log::Error(Engine::DescribeException(error));
                      },
                      []
                      {
                          // The context names this scene as the source, not the title being
                          // opened.
                          Shared::Utility::Locator::Instance()
                              ->Resolve<ZQ::SceneLoom::ISceneConnectProvider>()
                              ->ProvideConnector<TitleContext>(
                                  SceneNames::Title, ZQ::SceneLoom::LoadSceneFunction::Single,
                                  std::make_shared<TitleContext>(TitleContext{SceneNames::Splash}))
                              ->Connect();
                      }),
                  *GameObject());
}

} // namespace Tessel
