#pragma once

#include "game/InGame/BoardSprites.h"

#include "puzzle/Skill/PartySkills.h"

#include "engine/Math/Rect.h"
#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

class BoardView;

// The party under the board: each member's portrait is the button "SkillButton<n>" (n from 1)
// with its name, its skill's name and a gauge that fills with the moves spent; once full the
// portrait lights up and a tap fires the skill on the board (PartySkills). A skill that acts
// on a piece shows "SkillHint" until the piece is pressed. Without a party the panel says so.
// Main thread only.
class PartyPanel : public Engine::Component
{
public:
    static constexpr const char* PortraitPathPrefix = "Sprite/Fluffer/fluffer_";

    PartyPanel(const std::shared_ptr<BoardView>& board, std::shared_ptr<BoardSprites> sprites);

    static std::shared_ptr<PartyPanel> Create(const std::shared_ptr<Engine::GameObject>& canvas,
                                              const std::shared_ptr<BoardView>& board,
                                              std::shared_ptr<BoardSprites> sprites, Engine::Rect area);

    static std::string PortraitPath(int charaId);

    const PartySkills& Skills() const { return *_skills; }
    std::size_t MemberCount() const { return _members.size(); }
    // How often a skill was fired from the panel.
    int FiredCount() const { return _firedCount; }

protected:
    void Update() override;

private:
    struct Member
    {
        std::shared_ptr<Engine::Button> button;
        std::shared_ptr<Engine::Image> frame;
        std::shared_ptr<Engine::GameObject> gauge;
        std::shared_ptr<Engine::Text> state;
        float gaugeWidth = 0;
    };

    void Build(Engine::Rect area);
    void Press(std::size_t member);

    Engine::Ref<BoardView> _board;
    std::shared_ptr<BoardSprites> _sprites;
    std::unique_ptr<PartySkills> _skills;
    std::vector<Member> _members;
    std::shared_ptr<Engine::Text> _hint;
    int _firedCount = 0;
};

} // namespace Tessel
