#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Scenes/GameObject.h"

#include <memory>
#include <string>

namespace Tessel
{

class BoardView;

// The first stage's lesson in linking ("TutorialOverlay"): once, on the first play of the first
// stage, a banner just under the board shows the tutorial's text from master data (tutorial
// "first_stage_link" and its detail) beside a drawn example of three linked pieces, and hides
// after the player's first link. It does not take presses: the board under it plays as always.
// The tutorial counts as done once shown (player_tutorial). Main thread only.
class FirstStageTutorial final : public Engine::Component
{
public:
    static constexpr const char* TutorialKey = "first_stage_link";

    // Adds the banner to the stage screen's canvas when the stage is the first one and the
    // tutorial is not done; answers it, or empty.
    static std::shared_ptr<FirstStageTutorial> ShowIfDue(const std::shared_ptr<Engine::GameObject>& canvas,
                                                         int stageId);

    const std::string& Text() const { return _text; }

protected:
    void Update() override;

private:
    std::string _text;
};

} // namespace Tessel
