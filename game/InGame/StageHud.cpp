/*
 * Builds the stage's head panel once and then rewrites its texts from the field's models. Create
 * makes the object, attaches the component and calls Build and then Refresh, so the HUD holds real
 * values before its first frame. Build fixes the layout and adds one entry to _goals per mission,
 * in mission order. Refresh changes only texts and tick visibility, so a mission added after Build
 * would get no column. The text getters and Refresh use labels that Build makes, so Build has to
 * come first.
 */
#include "game/InGame/StageHud.h"

#include "game/InGame/BoardView.h"

#include "engine/UI/RectTransform.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{

const Engine::Color HudColor = Engine::Color::FromBytes(255, 244, 220);
const Engine::Color BarColor = Engine::Color::FromBytes(255, 214, 150);
const Engine::Color PanelColor = Engine::Color::FromBytes(255, 255, 255);
const Engine::Color TextColor = Engine::Color::FromBytes(70, 50, 40);
const Engine::Color DoneColor = Engine::Color::FromBytes(60, 180, 90);
constexpr float TopBarHeight = 110;
// Each goal's column, narrower when many goals share the panel.
constexpr float GoalWidth = 230;
constexpr float GoalsWidth = 660;

// The picture of what a goal counts; empty for goals shown by name (the score).
std::string GoalSprite(ClearConditionsType type)
{
    const int value = static_cast<int>(type);
    // Within this range the goal's number is used directly as the piece's number, so both enums
    // have to agree from Brimo to Mivel. Renumbering only one of them would show the wrong
    // pictures.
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

// Makes no UI objects yet: Build needs the component to be attached, because the panels become
// children of its object.
StageHud::StageHud(const std::shared_ptr<BoardView>& board, std::shared_ptr<BoardSprites> sprites)
    : _board(board), _sprites(std::move(sprites))
{
}

// Kinds without a case share the general word at the end, so two such goals without pictures
// differ only by their counts.
std::string StageHud::GoalName(ClearConditionsType type)
{
    switch (type)
    {
    case ClearConditionsType::Score:
        return "スコア";
    case ClearConditionsType::Cat:
        return "ねこ";
    case ClearConditionsType::Yarrel:
        return "けいと";
    case ClearConditionsType::Corn:
        return "とうもろこし";
    case ClearConditionsType::Dust:
        return "ほこり";
    case ClearConditionsType::Bubble:
        return "あわ";
    case ClearConditionsType::Cage:
        return "かご";
    case ClearConditionsType::Gold:
        return "きん";
    case ClearConditionsType::Garage:
        return "ガレージ";
    case ClearConditionsType::Boss:
        return "ボス";
    default:
        return "ピース";
    }
}

std::shared_ptr<StageHud> StageHud::Create(const std::shared_ptr<Engine::GameObject>& canvas,
                                           const std::shared_ptr<BoardView>& board,
                                           std::shared_ptr<BoardSprites> sprites, Engine::Rect area)
{
    auto object = Engine::UiFactory::Create("Hud", canvas, {0, 0}, {area.x, area.y}, {area.width, area.height});
    // The background takes no raycasts, so it does not catch presses meant for something else.
    Engine::UiFactory::AddImage(object, HudColor)->SetRaycastTarget(false);
    auto hud = object->AddComponent<StageHud>(board, std::move(sprites));
    hud->Build();
    // Build leaves the counts blank and the ticks hidden, so they are filled here instead of
    // waiting for the first LateUpdate.
    hud->Refresh();
    return hud;
}

// Expects a live board and a single call: a second one would create another set of objects and
// append every goal to _goals again.
void StageHud::Build()
{
    auto root = GameObject();
    // Each object is placed by the point of its own that sits on the same point of its parent.
    auto panel = [](const char* name, const std::shared_ptr<Engine::GameObject>& parent, Engine::Vector2 anchor,
                    Engine::Vector2 offset, Engine::Vector2 size, Engine::Color color)
    {
        auto object = Engine::UiFactory::Create(name, parent, anchor, offset, size);
        Engine::UiFactory::AddImage(object, color)->SetRaycastTarget(false);
        return object;
    };
    auto text = [](const char* name, const std::shared_ptr<Engine::GameObject>& parent, Engine::Vector2 anchor,
                   Engine::Vector2 offset, Engine::Vector2 size, std::string value, int fontSize,
                   Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter)
    {
        auto label = Engine::UiFactory::AddText(Engine::UiFactory::Create(name, parent, anchor, offset, size),
                                                std::move(value), fontSize, alignment, TextColor);
        label->SetRaycastTarget(false);
        return label;
    };
    auto board = _board.Get();
    const auto& field = board->Field();

    // The bar is as wide as the HUD, read back from the size that Create gave the object.
    auto bar = panel("TopBar", root, {0, 1}, {0, 0}, {root->GetComponent<Engine::RectTransform>()->SizeDelta().x, TopBarHeight},
                     BarColor);
    const int stageId = field.Model().Data().StageId();
    // A stage id of zero or below leaves the number blank.
    text("StageNumber", bar, {0, 0.5f}, {40, 0}, {500, 80}, stageId > 0 ? fmt::format("ステージ {}", stageId) : "",
         50, Engine::TextAnchor::MiddleLeft);
    // The pause button is placed here by the screen that owns it.
    _pauseSlot = Engine::UiFactory::Create("PauseSlot", bar, {1, 0.5f}, {-30, 0}, {200, 90});

    auto moves = panel("Moves", root, {0, 0}, {30, 140}, {300, 160}, PanelColor);
    text("Label", moves, {0.5f, 1}, {0, -8}, {280, 44}, "のこり", 36);
    _moves = text("MovesText", moves, {0.5f, 0}, {0, 6}, {280, 100}, "", 88);
    auto score = panel("Score", root, {0, 0}, {30, 14}, {300, 116}, PanelColor);
    text("Label", score, {0.5f, 1}, {0, -6}, {280, 40}, "スコア", 32);
    _score = text("ScoreText", score, {0.5f, 0}, {0, 6}, {280, 64}, "", 50);

    auto goals = panel("Goals", root, {0, 0}, {350, 14}, {700, 286}, PanelColor);
    text("Label", goals, {0.5f, 1}, {0, -8}, {600, 44}, "もくひょう", 36);
    const auto& missions = field.Missions().Missions();
    const float count = static_cast<float>(missions.size());
    // Goals share 660 units but none gets more than 230: two goals get 230 each, three get 220,
    // four get 165. The max keeps an empty mission list from dividing by zero. The picture takes
    // at most half the column, so it is 104 wide for two goals and 82.5 for four.
    const float width = std::min(GoalWidth, GoalsWidth / std::max(1.0f, count));
    const float side = std::min(104.0f, width * 0.5f);
    for (std::size_t i = 0; i < missions.size(); ++i)
    {
        const auto type = missions[i].first;
        // Centres the row on the panel: three goals 220 wide sit at -220, 0 and 220, and four
        // goals 165 wide at -247.5, -82.5, 82.5 and 247.5.
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * width;
        auto goal = Engine::UiFactory::Create(fmt::format("Goal{}", i), goals, {0.5f, 0.42f}, {x, 0},
                                              {width - 12, 180});
        Goal entry{type, nullptr, nullptr, nullptr};
        // The choice depends on whether a sprite came back, not on the goal's kind, so a picture
        // that fails to load also gives way to the name. Either way entry.icon is set, which
        // GoalIconScreenPosition relies on.
        if (auto sprite = _sprites->Get(GoalSprite(type)))
        {
            entry.icon = Engine::UiFactory::Create("Icon", goal, {0, 0.5f}, {4, 0}, {side, side});
            auto image = Engine::UiFactory::AddImage(entry.icon, Engine::Color::White());
            image->SetSprite(sprite);
            image->SetRaycastTarget(false);
        }
        else
        {
            entry.icon = Engine::UiFactory::Create("Name", goal, {0, 0.5f}, {4, 0}, {side, side});
            Engine::UiFactory::AddText(entry.icon, GoalName(type), 28, Engine::TextAnchor::MiddleCenter, TextColor)
                ->SetRaycastTarget(false);
        }
        // Long counts (a score goal) get smaller letters, so that they stay on one line.
        const float countWidth = width - 12 - side - 12;
        // The size comes from the mission's full count and stays fixed, so later counts fit as
        // long as they have no more digits. With a 230 column the count has 102 units: two digits
        // would allow 91 and are held to 50, while five digits give 36.
        const int digits = static_cast<int>(std::to_string(missions[i].second).size());
        const int fontSize = std::clamp(static_cast<int>(countWidth / (0.56f * static_cast<float>(digits))), 26, 50);
        entry.count = text("Count", goal, {1, 0.5f}, {-4, 0}, {countWidth, 80}, "", fontSize,
                           Engine::TextAnchor::MiddleLeft);
        // The tick is anchored at the same place as the count, so Refresh has to blank the count
        // whenever it shows the tick.
        entry.tick = Engine::UiFactory::Create("GoalDone", goal, {1, 0.5f}, {-4, 0}, {side * 0.75f, side * 0.75f});
        auto tick = _sprites->Get(CheckPath);
        // White leaves the check picture's own colours unchanged; without the picture, the green
        // colour marks the goal as done.
        auto tickImage = Engine::UiFactory::AddImage(entry.tick, tick ? Engine::Color::White() : DoneColor);
        tickImage->SetSprite(tick);
        tickImage->SetRaycastTarget(false);
        entry.tick->SetActive(false);
        _goals.push_back(std::move(entry));
    }
}

std::vector<std::string> StageHud::GoalTexts() const
{
    std::vector<std::string> texts;
    for (const auto& goal : _goals)
    {
        texts.push_back(goal.count->GetText());
    }
    return texts;
}

std::vector<bool> StageHud::GoalTicks() const
{
    std::vector<bool> ticks;
    for (const auto& goal : _goals)
    {
        ticks.push_back(goal.tick->ActiveSelf());
    }
    return ticks;
}

// Answers for the first goal of the kind, using the current screen rectangle of its icon object. A
// rectangle starting at x 100 and 80 wide gives a centre of 140.
std::optional<Engine::Vector2> StageHud::GoalIconScreenPosition(ClearConditionsType type) const
{
    for (const auto& goal : _goals)
    {
        if (goal.type == type)
        {
            const auto rect = Engine::ScreenRectOf(*goal.icon);
            return Engine::Vector2{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        }
    }
    return std::nullopt;
}

// The score moves by one step per call, not by elapsed time, so extra calls in a frame would make
// it count faster.
void StageHud::Refresh()
{
    auto board = _board.Get();
    // Once the board is gone the last texts simply stay on screen.
    if (!board)
    {
        return;
    }
    const auto& field = board->Field();
    _moves->SetText(std::to_string(field.UI().DisplayedMovesCount()));
    const int total = field.Score().Score().Value();
    if (_shownScore != total)
    {
        // The cast drops the fraction, so a distance below 5 gives a step of 0 and the score jumps
        // to the total; without that jump it would stop just short. From 0 towards 1000 it shows
        // 200, then 360. A falling total works the same way with negative steps.
        const int step = static_cast<int>(static_cast<float>(total - _shownScore) * ScoreCountUpRate);
        _shownScore = step != 0 ? _shownScore + step : total;
    }
    _score->SetText(std::to_string(_shownScore));
    for (auto& goal : _goals)
    {
        // Looked up by kind every time, so a tick disappears again if the remaining count rises
        // above zero.
        const int remaining = field.Missions().Remaining(goal.type);
        goal.count->SetText(remaining > 0 ? std::to_string(remaining) : "");
        goal.tick->SetActive(remaining <= 0);
    }
}

} // namespace Tessel
