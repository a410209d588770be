#pragma once

#include "puzzle/Field/FieldPresenter.h"
#include "puzzle/FlufferData.h"
#include "puzzle/Skill/FieldSkillPresenter.h"

#include <cstddef>
#include <vector>

namespace Tessel
{

// The party's skills during a stage (the party of the stage record). Each member's skill
// charges by one for every move spent, up to its cool-down; a charged skill fires on request
// through FieldSkillPresenter (removing and generating skills then wait for their target
// piece) and charges again from nothing. Members without a skill never charge. Main thread
// only.
class PartySkills
{
public:
    explicit PartySkills(FieldPresenter& field);

    const std::vector<FlufferData>& Party() const { return _field.Model().Data().FlufferPartyList(); }
    // Counts the moves spent since the last call; call it every frame.
    void Update();
    // Moves charged so far, and the fraction of the cool-down they fill (1: ready).
    int Charge(std::size_t member) const;
    float ChargeFraction(std::size_t member) const;
    bool IsReady(std::size_t member) const;
    // Fires a charged skill; false when it is not charged or the board is busy.
    bool Fire(std::size_t member);
    // A fired skill waits for the piece it acts on.
    bool IsAwaitingTarget() const { return _field.Model().IsSkillSelect(); }

private:
    FieldPresenter& _field;
    FieldSkillPresenter _skills;
    std::vector<int> _charges;
    int _movesSeen;
    int _movesSpent = 0;
};

} // namespace Tessel
