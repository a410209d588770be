#pragma once

#include "game/InGame/BoardSprites.h"

#include "engine/Math/Rect.h"
#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <memory>
#include <vector>

namespace Tessel
{

class BoardView;

// The head of the stage screen: moves left, the score and each goal's kind (the picture of what
// it counts, or its name where there is none) with the count still wanted, read from the
// field's models every frame. Main thread only.
class StageHud : public Engine::Component
{
public:
    StageHud(const std::shared_ptr<BoardView>& board, std::shared_ptr<BoardSprites> sprites);

    // Makes the HUD object under the canvas in the area (canvas units from the bottom left).
    static std::shared_ptr<StageHud> Create(const std::shared_ptr<Engine::GameObject>& canvas,
                                            const std::shared_ptr<BoardView>& board,
                                            std::shared_ptr<BoardSprites> sprites, Engine::Rect area);

    const std::string& MovesText() const { return _moves->GetText(); }
    const std::string& ScoreText() const { return _score->GetText(); }
    // One text per goal, in the stage's order.
    std::vector<std::string> GoalTexts() const;

    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    void Build();

    Engine::Ref<BoardView> _board;
    std::shared_ptr<BoardSprites> _sprites;
    std::shared_ptr<Engine::Text> _moves;
    std::shared_ptr<Engine::Text> _score;
    std::vector<std::shared_ptr<Engine::Text>> _goals;
};

} // namespace Tessel
