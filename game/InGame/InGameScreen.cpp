#include "game/InGame/InGameScreen.h"

#include "game/InGame/BoardView.h"
#include "game/InGame/ResultPanel.h"
#include "game/InGame/StageHud.h"
#include "game/StageFlow/StagePause.h"
#include "game/InGame/StageSounds.h"
#include "game/Scenes/GameCanvas.h"

#include "puzzle/Stage/ProviderStageTextLoader.h"

#include "engine/Log/Log.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{

const Engine::Color BackgroundColor = Engine::Color::FromBytes(250, 236, 210);

void ShowError(const std::shared_ptr<Engine::GameObject>& canvas, const std::string& message,
               std::function<void()> back)
{
    Engine::UiFactory::AddText(Engine::UiFactory::Create(InGameScreen::ErrorMessageObject, canvas, {0.5f, 0.6f},
                                                         {0, 0}, {960, 400}),
                               message, 52);
    auto button = Engine::UiFactory::CreateButton("ErrorBackButton", canvas, {0.5f, 0.35f}, {0, 0}, {480, 140},
                                                  "マップへ", Engine::Color::FromBytes(255, 170, 60), 52);
    Engine::AddTo(button->OnClick().Subscribe([back](const Engine::Unit&) { back(); }), *canvas);
}

} // namespace

Engine::Rect InGameScreen::BoardArea()
{
    return {20, 110, 1040, 1420};
}

Engine::Rect InGameScreen::HudArea()
{
    return {0, 1550, 1080, 370};
}

std::shared_ptr<Engine::GameObject> InGameScreen::Build(const InGameContext& context, Services services)
{
    auto canvas = GameCanvas::Create("InGameView");
    Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Background", canvas), BackgroundColor)
        ->SetRaycastTarget(false);

    const auto& data = context.Data;
    const int stageId = data.StageId();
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
        ShowError(canvas, "ステージが選ばれていません。", back);
        return canvas;
    }
    auto loader = ProviderStageTextLoader(services.Provider, services.SceneName);
    auto text = loader("Json/" + data.JsonPath());
    if (!text)
    {
        Engine::Log::Error(fmt::format("the stage file cannot be read: {}", data.JsonPath()));
        ShowError(canvas, "ステージを読み込めませんでした。", back);
        return canvas;
    }
    auto field = std::make_unique<FieldPresenter>([stageText = *text](const std::string&)
                                                  { return std::optional<std::string>(stageText); },
                                                  services.MasterData, services.Field);
    try
    {
        field->SetData(data);
        if (field->Lines().empty())
        {
            throw std::runtime_error("the stage has no board");
        }
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error(fmt::format("the stage file cannot be built: {}: {}", data.JsonPath(), e.what()));
        ShowError(canvas, "ステージを読み込めませんでした。", back);
        return canvas;
    }

    auto sprites = std::make_shared<BoardSprites>(services.Provider, services.SceneName);
    auto board = BoardView::Create(canvas, std::move(field), sprites, BoardArea());
    StageHud::Create(canvas, board, sprites, HudArea());
    canvas->AddComponent<StageSounds>(board, services.Provider, services.Mixer, services.SceneName);
    canvas->AddComponent<ResultPanel>(board, sprites, services.Recorder, back);
    StagePause::Create(canvas, board, services.Recorder);
    return canvas;
}

} // namespace Tessel
