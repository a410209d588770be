/*
 * Assembles the stage screen from shared services and supplies its way back to the map. Build
 * hands OpenMap to the screen as a callback, so the map is opened only when the screen calls it.
 */
#include "game/InGame/InGameScene.h"

#include "game/InGame/InGameScreen.h"
#include "game/Scenes/MapContext.h"
#include "game/Scenes/SceneNames.h"
#include "game/Tutorial/FirstStageTutorial.h"

#include "app/ISceneConnectProvider.h"
#include "services/Stage/MasterInGameData.h"
#include "shared/Utility/Locator.h"

#include "engine/Log/Log.h"

namespace Tessel
{

namespace
{

using Shared::Utility::Locator;

void OpenMap(int focusStageId)
{
    auto connector = Locator::Instance()->Resolve<ZQ::SceneLoom::ISceneConnectProvider>();
    // Without a connector the error is logged and the current scene simply stays open.
    if (!connector)
    {
        Engine::Log::Error("InGame cannot open the map: no scene connector is registered");
        return;
    }
    auto context = std::make_shared<MapContext>();
    // The stage id must be in the context before Connect starts the load.
    context->FocusStageId = focusStageId;
    connector->ProvideConnector<MapContext>(SceneNames::Map, ZQ::SceneLoom::LoadSceneFunction::Single, context)
        ->Connect();
}

} // namespace

void InGameScene::Build(Engine::GameObject&, const std::shared_ptr<InGameContext>& context)
{
    InGameScreen::Services services;
    services.Provider = Locator::Instance()->Resolve<Shared::Utility::Resource::Provider::IResourceProvider>();
    services.Mixer = Locator::Instance()->Resolve<Shared::Audio::IAudioMixerOperator>();
    services.MasterData = std::make_shared<MasterInGameData>();
    services.Recorder = StageServiceRecorder();
    services.BackToMap = &OpenMap;
    services.SceneName = SceneNames::InGame;
    auto canvas = InGameScreen::Build(*context, std::move(services));
    // The tutorial goes on the screen's canvas, so the screen has to be built first.
    FirstStageTutorial::ShowIfDue(canvas, context->Data.StageId());
}

} // namespace Tessel
