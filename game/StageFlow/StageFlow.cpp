/*
 * Moves the player between the map and a stage. Start asks StageService for a run record and
 * passes it to the in-game scene; a refusal arrives as an exception and ends in a popup.
 */
#include "game/StageFlow/StageFlow.h"

#include "game/Map/MapStages.h"
#include "game/OutGame/OpenScene.h"
#include "game/OutGame/OutGameAssets.h"
#include "game/Popups/MessagePopup.h"
#include "game/Popups/OutOfHeartsPopup.h"
#include "game/Scenes/InGameContext.h"
#include "game/Scenes/MapContext.h"
#include "game/Scenes/SceneNames.h"

#include "services/Heart/HeartService.h"
#include "services/Stage/StageService.h"

#include "engine/Log/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Tessel
{

bool StageFlow::Start(int stageId, const std::vector<BoostItemType>& boosts)
{
    try
    {
        // Comes before the sound and the scene change, so a refusal triggers neither.
        auto context = std::make_shared<InGameContext>(InGameContext{StageService::StartStage(stageId, boosts)});
        OutGameAssets::PlaySound(OutGameAssets::ButtonSound);
        OpenScene(SceneNames::InGame, std::move(context));
        return true;
    }
    catch (const std::exception& error)
    {
        // The heart state, not the exception, picks the popup: with 0 hearts and no unlimited use,
        // any failure caught here leads to OutOfHeartsPopup.
        if (!HeartService::CurrentIsInfinite() && HeartService::CurrentHeartCount() < 1)
        {
            OutOfHeartsPopup::Show();
            return false;
        }
        Engine::Log::Error(fmt::format("Stage {} could not start: {}", stageId, error.what()));
        MessagePopup::Show(MessagePopup::Kind::Error, "ステージを始められません", error.what(), "OK", {});
        return false;
    }
}

void StageFlow::OpenMap(int focusStageId)
{
    OpenScene(SceneNames::Map, std::make_shared<MapContext>(MapContext{focusStageId}));
}

int StageFlow::NextStageId(int stageId)
{
    const auto stages = MapStages::Fetch();
    const auto current =
        std::find_if(stages.begin(), stages.end(), [&](const MapStage& stage) { return stage.StageId == stageId; });
    // "Next" means list order, not id + 1. The end checks must stay first, as they guard the
    // dereference of current + 1.
    if (current == stages.end() || current + 1 == stages.end() || !(current + 1)->IsOpen)
    {
        return 0;
    }
    return (current + 1)->StageId;
}

} // namespace Tessel
