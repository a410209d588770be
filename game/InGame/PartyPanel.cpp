/*
 * Lays out one card per party member and keeps the cards in step with the skills' charge. Create
 * makes the object, adds the component and then runs Build, which fills the member list in party
 * order. From then on Update polls PartySkills every frame and rewrites gauge, frame colour and
 * state text, while a tap goes through Press to the same PartySkills. One index therefore names a
 * member in the party, in the cards and in PartySkills, and the three must keep the same order.
 */
#include "game/InGame/PartyPanel.h"

#include "game/InGame/BoardView.h"
#include "game/OutGame/OutGameAssets.h"

#include "engine/UI/RectTransform.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
const Engine::Color PanelColor = Engine::Color::FromBytes(255, 244, 220);
const Engine::Color CardColor = Engine::Color::FromBytes(255, 255, 255);
const Engine::Color ReadyColor = Engine::Color::FromBytes(255, 200, 60);
const Engine::Color FrameColor = Engine::Color::FromBytes(225, 215, 200);
const Engine::Color GaugeBackColor = Engine::Color::FromBytes(220, 220, 225);
const Engine::Color GaugeColor = Engine::Color::FromBytes(90, 170, 250);
const Engine::Color TextColor = Engine::Color::FromBytes(70, 50, 40);
const Engine::Color PortraitFallback = Engine::Color::FromBytes(250, 190, 200);
constexpr float CardWidth = 240;
constexpr float CardsWidth = 1040;
} // namespace

// The board must not be null here: its field is taken at once to build the skills.
PartyPanel::PartyPanel(const std::shared_ptr<BoardView>& board, std::shared_ptr<BoardSprites> sprites)
    : _board(board), _sprites(std::move(sprites)), _skills(std::make_unique<PartySkills>(board->Field()))
{
}

std::string PartyPanel::PortraitPath(int charaId)
{
    // The id is padded to at least two digits: 7 ends in "07", while 123 stays "123".
    return fmt::format("{}{:02}", PortraitPathPrefix, charaId);
}

std::shared_ptr<PartyPanel> PartyPanel::Create(const std::shared_ptr<Engine::GameObject>& canvas,
                                               const std::shared_ptr<BoardView>& board,
                                               std::shared_ptr<BoardSprites> sprites, Engine::Rect area)
{
    auto object = Engine::UiFactory::Create("Party", canvas, {0, 0}, {area.x, area.y}, {area.width, area.height});
    Engine::UiFactory::AddImage(object, PanelColor)->SetRaycastTarget(false);
    auto panel = object->AddComponent<PartyPanel>(board, std::move(sprites));
    // Build hangs its children on GameObject(), so it runs once the component has been added to
    // its object.
    panel->Build(area);
    return panel;
}

void PartyPanel::Build(Engine::Rect area)
{
    auto root = GameObject();
    auto text = [](const std::string& name, const std::shared_ptr<Engine::GameObject>& parent, Engine::Vector2 anchor,
                   Engine::Vector2 offset, Engine::Vector2 size, std::string value, int fontSize)
    {
        auto label = Engine::UiFactory::AddText(Engine::UiFactory::Create(name, parent, anchor, offset, size),
                                                std::move(value), fontSize, Engine::TextAnchor::MiddleCenter,
                                                TextColor);
        label->SetRaycastTarget(false);
        return label;
    };
    // Made before the return for an empty party, because Update writes to the hint on every frame,
    // with or without members.
    _hint = text("SkillHint", root, {0.5f, 1}, {0, -6}, {area.width, 50}, "", 36);
    const auto& party = _skills->Party();
    if (party.empty())
    {
        text("PartyEmpty", root, {0.5f, 0.5f}, {0, 0}, {area.width, 80}, "パーティがいません", 40);
        return;
    }
    const float count = static_cast<float>(party.size());
    // Cards shrink once they no longer fit: four members get min(240, 1040 / 4 = 260) = 240 each,
    // five get 208. The empty party has returned above, so count is not zero.
    const float width = std::min(CardWidth, CardsWidth / count);
    for (std::size_t i = 0; i < party.size(); ++i)
    {
        const auto& fluffer = party[i];
        // Centres the row on the panel: four cards of 240 sit at -360, -120, 120 and 360. The
        // button is 16 narrower than its share, which leaves the gap between cards.
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * width;
        Member member;
        member.button = Engine::UiFactory::CreateButton(fmt::format("SkillButton{}", i + 1), root, {0.5f, 0},
                                                        {x, 20}, {width - 16, area.height - 80}, "", CardColor);
        auto card = member.button->GameObject();
        member.frame = Engine::UiFactory::AddImage(Engine::UiFactory::Create("Frame", card, {0.5f, 1}, {0, -8},
                                                                             {width - 40, 150}),
                                                   FrameColor);
        member.frame->SetRaycastTarget(false);
        const auto portrait = _sprites->Get(PortraitPath(fluffer.CharaId));
        // White leaves the picture's own colours untouched; without a picture the image is a plain
        // square in the fallback colour.
        auto face = Engine::UiFactory::AddImage(
            Engine::UiFactory::Create("Portrait", member.frame->GameObject(), {0.5f, 0.5f}, {0, 0}, {136, 136}),
            portrait ? Engine::Color::White() : PortraitFallback);
        face->SetSprite(portrait);
        face->SetRaycastTarget(false);
        text("Name", card, {0.5f, 1}, {0, -166}, {width - 24, 44}, fluffer.Name, 32);
        text("SkillName", card, {0.5f, 1}, {0, -208}, {width - 24, 40},
             fluffer.Skill.Type == SkillType::None ? "スキルなし" : fluffer.Skill.Name, 28);
        // Kept in the member because Update scales the fill from this full width; the fill itself
        // starts at width 0.
        member.gaugeWidth = width - 56;
        auto back = Engine::UiFactory::Create("Gauge", card, {0.5f, 0}, {0, 52}, {member.gaugeWidth, 22});
        Engine::UiFactory::AddImage(back, GaugeBackColor)->SetRaycastTarget(false);
        member.gauge = Engine::UiFactory::Create("Fill", back, {0, 0.5f}, {0, 0}, {0, 22});
        Engine::UiFactory::AddImage(member.gauge, GaugeColor)->SetRaycastTarget(false);
        back->SetActive(fluffer.Skill.Type != SkillType::None);
        member.state = text("State", card, {0.5f, 0}, {0, 8}, {width - 24, 40}, "", 28);
        // The handler uses this and the party index, so its subscription is tied to the card,
        // which lies under the panel's own object.
        Engine::AddTo(member.button->OnClick().Subscribe([this, i](const Engine::Unit&) { Press(i); }), *card);
        _members.push_back(std::move(member));
    }
}

void PartyPanel::Press(std::size_t member)
{
    // Fire may refuse, for which it returns false; the tap then makes no sound and is not counted.
    if (_skills->Fire(member))
    {
        OutGameAssets::PlaySound(OutGameAssets::ButtonSound);
        ++_firedCount;
    }
}

void PartyPanel::Update()
{
    // Runs first, so that the values read below are those of this frame.
    _skills->Update();
    for (std::size_t i = 0; i < _members.size(); ++i)
    {
        auto& member = _members[i];
        // Clamped so that the fill stays inside its background. With a full width of 184, a
        // fraction of 0.5 gives 92.
        const float fraction = std::clamp(_skills->ChargeFraction(i), 0.0f, 1.0f);
        member.gauge->GetComponent<Engine::RectTransform>()->SetSizeDelta({member.gaugeWidth * fraction, 22});
        const bool isReady = _skills->IsReady(i);
        member.frame->SetColor(isReady ? ReadyColor : FrameColor);
        const auto& skill = _skills->Party()[i].Skill;
        if (skill.Type == SkillType::None)
        {
            member.state->SetText("");
        }
        else
        {
            // The moves still missing: a cooldown of 5 with a charge of 2 shows 3. The ready text
            // replaces the number as soon as IsReady holds.
            member.state->SetText(isReady ? "タップではつどう"
                                          : fmt::format("あと{}手", skill.CoolDown - _skills->Charge(i)));
        }
    }
    _hint->SetText(_skills->IsAwaitingTarget() ? "スキルをつかうピースをタップしてね" : "");
}

} // namespace Tessel
