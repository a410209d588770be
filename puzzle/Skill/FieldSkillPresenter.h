#pragma once

#include "puzzle/Field/FieldPresenter.h"
#include "puzzle/FlufferData.h"
#include "puzzle/Vocabulary/ItemSkillType.h"

#include "engine/Tasks/Routine.h"

namespace Tessel
{

// The party's skills and the helper items on the board. A removing skill or an item waits
// for a target: the field delivers the next pressed piece instead of starting a chain, and
// the pattern around it is removed as one Skill or Item pass that costs no move. A
// generating skill also waits for a target and turns the normal pieces of its square into
// the target's kind. AddMove adds the skill's value to the moves; ScoreUp adds its
// coefficient to the stage record's skill score rates. Nothing starts while a move is
// being resolved or after the stage ended.
class FieldSkillPresenter
{
public:
    explicit FieldSkillPresenter(FieldPresenter& field);
    ~FieldSkillPresenter();
    FieldSkillPresenter(const FieldSkillPresenter&) = delete;
    FieldSkillPresenter& operator=(const FieldSkillPresenter&) = delete;

    // Answers whether the skill was taken (false while the board is busy).
    bool ActivateSkill(const FlufferSkillData& skill);
    bool ActivateItem(ItemSkillType item);

private:
    bool IsBusy() const;
    void OnSkillTarget(const FieldPiecePtr& piece);
    void OnItemTarget(const FieldPiecePtr& piece);

    FieldPresenter& _field;
    FlufferSkillData _skill;
    ItemSkillType _item = ItemSkillType::None;
    Engine::CompositeDisposable _subscriptions;
    Engine::Routine _routine;
};

} // namespace Tessel
