#pragma once

#include "game/InGame/BoardSprites.h"

#include "puzzle/Vocabulary/ClearConditionsType.h"

#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"
#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessel
{

class BoardView;

// The head of the stage screen, read from the field's models every frame. The top bar holds the
// stage number ("StageNumber") and, at its right, the empty place "PauseSlot" where the pause
// button goes. Below it: the moves left under their label, the score under its label (the
// shown score counts up to the stage's total), and each goal's picture with the count still
// wanted beside it (goals without a picture, the score goal, show their Japanese name) — a
// tick ("GoalDone") replaces the count once a goal is met. Main thread only.
class StageHud : public Engine::Component
{
public:
    StageHud(const std::shared_ptr<BoardView>& board, std::shared_ptr<BoardSprites> sprites);

    // Makes the HUD object under the canvas in the area (canvas units from the bottom left).
    static std::shared_ptr<StageHud> Create(const std::shared_ptr<Engine::GameObject>& canvas,
                                            const std::shared_ptr<BoardView>& board,
                                            std::shared_ptr<BoardSprites> sprites, Engine::Rect area);

    static constexpr const char* CheckPath = "Sprite/UI/Icon/check";
    // Of the shown score's distance to the total, the part it closes each frame.
    static constexpr float ScoreCountUpRate = 0.2f;

    // The top bar's empty place for the pause button.
    const std::shared_ptr<Engine::GameObject>& PauseSlot() const { return _pauseSlot; }
    const std::string& MovesText() const { return _moves->GetText(); }
    const std::string& ScoreText() const { return _score->GetText(); }
    // One text per goal, in the stage's order ("" once met).
    std::vector<std::string> GoalTexts() const;
    // Whether each goal shows its tick.
    std::vector<bool> GoalTicks() const;
    // The centre of the goal's picture in screen pixels from the bottom left (where its
    // removed pieces fly to); empty for a kind the stage has no goal of.
    std::optional<Engine::Vector2> GoalIconScreenPosition(ClearConditionsType type) const;
    // The Japanese name of a goal.
    static std::string GoalName(ClearConditionsType type);

    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    void Build();

    Engine::Ref<BoardView> _board;
    std::shared_ptr<BoardSprites> _sprites;
    struct Goal
    {
        ClearConditionsType type;
        std::shared_ptr<Engine::GameObject> icon;
        std::shared_ptr<Engine::Text> count;
        std::shared_ptr<Engine::GameObject> tick;
    };

    std::shared_ptr<Engine::GameObject> _pauseSlot;
    std::shared_ptr<Engine::Text> _moves;
    std::shared_ptr<Engine::Text> _score;
    std::vector<Goal> _goals;
    int _shownScore = 0;
};

} // namespace Tessel
