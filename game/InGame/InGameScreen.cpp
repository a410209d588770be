/*
 * Checks the stage data step by step and turns it into a canvas of linked views. An empty path, an
 * unreadable file or a field that fails to build ends the work early with a message and a way
 * back. Otherwise the field moves into the board view, and the HUD, party, feedback, sounds,
 * result, error notice and pause are all handed that board. The HUD has to come after the board
 * and before the pause, which is placed in the HUD's slot.
 */
#include "game/InGame/InGameScreen.h"

#include "game/InGame/BoardView.h"
#include "game/InGame/PartyPanel.h"
#include "game/InGame/ResultPanel.h"
#include "game/InGame/StageErrorNotice.h"
#include "game/InGame/StageFeedback.h"
#include "game/InGame/StageHud.h"
#include "game/StageFlow/StagePause.h"
#include "game/InGame/StageSounds.h"
#include "game/Scenes/GameCanvas.h"

#include "puzzle/Simulation/StageBot.h"
#include "puzzle/Stage/ProviderStageTextLoader.h"

#include "engine/Log/Log.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
const Engine::Color BackgroundColor = Engine::Color::FromBytes(250, 236, 210);
} // namespace

Engine::Rect InGameScreen::BoardArea()
{
    // The three areas stack without overlap, 10 units apart: the party ends at 410, the board runs
    // from 420 to 1490, and the HUD from 1500 to 1920. Changing one height means moving its
    // neighbours.
    return {20, 420, 1040, 1070};
}

Engine::Rect InGameScreen::HudArea()
{
    return {0, 1500, 1080, 420};
}

Engine::Rect InGameScreen::PartyArea()
{
    return {0, 0, 1080, 410};
}

std::shared_ptr<Engine::GameObject> InGameScreen::Build(const InGameContext& context, Services services)
{
    auto canvas = GameCanvas::Create("InGameView");
    Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Background", canvas), BackgroundColor)
        ->SetRaycastTarget(false);

    const auto& data = context.Data;
    const int stageId = data.StageId();
    // Captures copies, because the buttons call it long after Build has returned.
    auto back = [services, stageId]
    {
        if (services.BackToMap)
        {
            services.BackToMap(stageId);
        }
    };
    if (data.JsonPath().empty())
    {
        Engine::Log::Error("InGame opened without a stage");
        StageErrorNotice::ShowOnCanvas(canvas, "ステージが選ばれていません。", back);
        return canvas;
    }
    auto loader = ProviderStageTextLoader(services.Provider, services.SceneName);
    auto text = loader("Json/" + data.JsonPath());
    if (!text)
    {
        Engine::Log::Error(fmt::format("the stage file cannot be read: {}", data.JsonPath()));
        StageErrorNotice::ShowOnCanvas(canvas, "ステージを読み込めませんでした。", back);
        return canvas;
    }
    // The text is already read, so the field's loader ignores the path it is asked for and returns
    // this copy.
    auto field = std::make_unique<FieldPresenter>([stageText = *text](const std::string&)
                                                  { return std::optional<std::string>(stageText); },
                                                  services.MasterData, services.Field);
    // The idle hint suggests the chain that serves the goals best, as the bot values it.
    field->Suggest().SetChainSearchSource([presenter = field.get()] { return StageBot::HintSearch(*presenter); });
    try
    {
        field->SetData(data);
        // A field without lines is thrown into the same handler as a failed SetData, so both end
        // in one message.
        if (field->Lines().empty())
        {
            throw std::runtime_error("the stage has no board");
        }
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error(fmt::format("the stage file cannot be built: {}: {}", data.JsonPath(), e.what()));
        StageErrorNotice::ShowOnCanvas(canvas, "ステージを読み込めませんでした。", back);
        return canvas;
    }

    auto sprites = std::make_shared<BoardSprites>(services.Provider, services.SceneName);
    auto board = BoardView::Create(canvas, std::move(field), sprites, BoardArea());
    auto hud = StageHud::Create(canvas, board, sprites, HudArea());
    // The HUD is looked up at every call, and a HUD that is gone gives no position.
    board->SetGoalTarget([hud = Engine::Ref<StageHud>(hud)](ClearConditionsType goal)
                         { return hud.Get() ? hud.Get()->GoalIconScreenPosition(goal) : std::nullopt; });
    PartyPanel::Create(canvas, board, sprites, PartyArea());
    canvas->AddComponent<StageFeedback>(board);
    canvas->AddComponent<StageSounds>(board, services.Provider, services.Mixer, services.SceneName);
    canvas->AddComponent<ResultPanel>(board, sprites, services.Recorder, back);
    canvas->AddComponent<StageErrorNotice>(board, back);
    StagePause::Create(canvas, board, services.Recorder, hud->PauseSlot());
    return canvas;
}

} // namespace Tessel
