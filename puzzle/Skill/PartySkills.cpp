#include "puzzle/Skill/PartySkills.h"

#include <algorithm>

namespace Tessel
{

PartySkills::PartySkills(FieldPresenter& field)
    : _field(field), _skills(field), _charges(Party().size(), 0), _movesSeen(field.UI().MovesCount())
{
}

void PartySkills::Update()
{
    // Moves go down by one per move spent; a skill or item that adds moves raises them.
    const int moves = _field.UI().MovesCount();
    const int spent = std::max(0, _movesSeen - moves);
    _movesSeen = moves;
    if (spent == 0)
    {
        return;
    }
    _movesSpent += spent;
    for (std::size_t i = 0; i < _charges.size(); ++i)
    {
        _charges[i] = std::min(Party()[i].Skill.CoolDown, _charges[i] + spent);
    }
}

int PartySkills::Charge(std::size_t member) const
{
    return member < _charges.size() ? _charges[member] : 0;
}

float PartySkills::ChargeFraction(std::size_t member) const
{
    if (member >= _charges.size() || Party()[member].Skill.Type == SkillType::None)
    {
        return 0;
    }
    const int coolDown = Party()[member].Skill.CoolDown;
    return coolDown <= 0 ? 1.0f : static_cast<float>(_charges[member]) / static_cast<float>(coolDown);
}

bool PartySkills::IsReady(std::size_t member) const
{
    return ChargeFraction(member) >= 1.0f;
}

bool PartySkills::Fire(std::size_t member)
{
    if (!IsReady(member) || !_skills.ActivateSkill(Party()[member].Skill))
    {
        return false;
    }
    _charges[member] = 0;
    // A skill that adds moves must not count as moves given back.
    _movesSeen = _field.UI().MovesCount();
    return true;
}

} // namespace Tessel
