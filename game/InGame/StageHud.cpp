#include "game/InGame/StageHud.h"

#include "game/InGame/BoardView.h"

#include "puzzle/Vocabulary/EnumNames.h"

#include "engine/UI/RectTransform.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{

const Engine::Color HudColor = Engine::Color::FromBytes(255, 244, 220);
const Engine::Color PanelColor = Engine::Color::FromBytes(255, 255, 255);
// Each goal's column, narrower when many goals share the panel.
constexpr float GoalWidth = 230;
constexpr float GoalsWidth = 660;

// The picture of what a goal counts; empty for goals shown by name (the score).
std::string GoalSprite(ClearConditionsType type)
{
    const int value = static_cast<int>(type);
    if (value >= static_cast<int>(ClearConditionsType::Brimo) && value <= static_cast<int>(ClearConditionsType::Mivel))
    {
        return BoardSprites::PiecePath(static_cast<FieldPieceType>(value));
    }
    switch (type)
    {
    case ClearConditionsType::Cat:
        return BoardSprites::PiecePath(FieldPieceType::Cat);
    case ClearConditionsType::Yarrel:
        return BoardSprites::PiecePath(FieldPieceType::Yarrel);
    case ClearConditionsType::Corn:
        return BoardSprites::PiecePath(FieldPieceType::Corn1);
    case ClearConditionsType::Dust:
        return BoardSprites::PiecePath(FieldPieceType::Dust);
    case ClearConditionsType::Cage:
        return BoardSprites::PiecePath(FieldPieceType::Cage);
    case ClearConditionsType::Garage:
        return BoardSprites::PiecePath(FieldPieceType::Garage);
    case ClearConditionsType::Boss:
        return BoardSprites::PiecePath(FieldPieceType::Boss2X2);
    case ClearConditionsType::Bubble:
        return BoardSprites::Bubble;
    case ClearConditionsType::Gold:
        return BoardSprites::Gold;
    default:
        return {};
    }
}

} // namespace

StageHud::StageHud(const std::shared_ptr<BoardView>& board, std::shared_ptr<BoardSprites> sprites)
    : _board(board), _sprites(std::move(sprites))
{
}

std::shared_ptr<StageHud> StageHud::Create(const std::shared_ptr<Engine::GameObject>& canvas,
                                           const std::shared_ptr<BoardView>& board,
                                           std::shared_ptr<BoardSprites> sprites, Engine::Rect area)
{
    auto object = Engine::UiFactory::Create("Hud", canvas, {0, 0}, {area.x, area.y}, {area.width, area.height});
    Engine::UiFactory::AddImage(object, HudColor)->SetRaycastTarget(false);
    auto hud = object->AddComponent<StageHud>(board, std::move(sprites));
    hud->Build();
    hud->Refresh();
    return hud;
}

void StageHud::Build()
{
    auto root = GameObject();
    // Panels are placed by their centres.
    auto panel = [&](const char* name, Engine::Vector2 anchor, Engine::Vector2 size)
    {
        auto object = Engine::UiFactory::Create(name, root, anchor, {0, 0}, size);
        object->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        Engine::UiFactory::AddImage(object, PanelColor)->SetRaycastTarget(false);
        return object;
    };
    auto moves = panel("Moves", {0.17f, 0.62f}, {300, 200});
    Engine::UiFactory::AddText(Engine::UiFactory::Create("Label", moves, {0.5f, 0.8f}, {0, 0}, {280, 50}),
                               "のこり", 36);
    _moves = Engine::UiFactory::AddText(Engine::UiFactory::Create("MovesText", moves, {0.5f, 0.35f}, {0, 0},
                                                                  {280, 120}),
                                        "", 96);
    auto score = panel("Score", {0.17f, 0.17f}, {300, 90});
    _score = Engine::UiFactory::AddText(Engine::UiFactory::CreateStretched("ScoreText", score), "", 44);

    auto goals = panel("Goals", {0.665f, 0.45f}, {680, 310});
    Engine::UiFactory::AddText(Engine::UiFactory::Create("Label", goals, {0.5f, 0.88f}, {0, 0}, {600, 50}),
                               "もくひょう", 36);
    auto board = _board.Get();
    const auto& missions = board->Field().Missions().Missions();
    const float count = static_cast<float>(missions.size());
    const float width = std::min(GoalWidth, GoalsWidth / std::max(1.0f, count));
    for (std::size_t i = 0; i < missions.size(); ++i)
    {
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * width;
        auto goal = Engine::UiFactory::Create(fmt::format("Goal{}", i), goals, {0.5f, 0.4f}, {x, 0},
                                              {width - 20, 200});
        const auto path = GoalSprite(missions[i].first);
        auto sprite = _sprites->Get(path);
        if (sprite)
        {
            const float side = std::min(110.0f, width - 30);
            auto icon = Engine::UiFactory::Create("Icon", goal, {0.5f, 0.68f}, {0, 0}, {side, side});
            auto image = Engine::UiFactory::AddImage(icon, Engine::Color::White());
            image->SetSprite(sprite);
            image->SetRaycastTarget(false);
        }
        else
        {
            Engine::UiFactory::AddText(Engine::UiFactory::Create("Name", goal, {0.5f, 0.68f}, {0, 0}, {width - 20, 110}),
                                       EnumName(missions[i].first), 34);
        }
        _goals.push_back(Engine::UiFactory::AddText(
            Engine::UiFactory::Create("Count", goal, {0.5f, 0.15f}, {0, 0}, {width - 20, 70}), "", 52));
    }
}

std::vector<std::string> StageHud::GoalTexts() const
{
    std::vector<std::string> texts;
    for (const auto& goal : _goals)
    {
        texts.push_back(goal->GetText());
    }
    return texts;
}

void StageHud::Refresh()
{
    auto board = _board.Get();
    if (!board)
    {
        return;
    }
    const auto& field = board->Field();
    _moves->SetText(std::to_string(field.UI().DisplayedMovesCount()));
    _score->SetText(std::to_string(field.Score().Score().Value()));
    const auto& missions = field.Missions().Missions();
    for (std::size_t i = 0; i < missions.size() && i < _goals.size(); ++i)
    {
        const int remaining = field.Missions().Remaining(missions[i].first);
        _goals[i]->SetText(remaining > 0 ? std::to_string(remaining) : "OK");
    }
}

} // namespace Tessel
