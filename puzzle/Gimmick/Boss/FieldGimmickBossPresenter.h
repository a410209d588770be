#pragma once

#include "puzzle/BossPiece/BossPiecePresenter.h"
#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldLines.h"
#include "puzzle/Stage/FieldLayer.h"
#include "puzzle/View/CompletionGroup.h"

#include "engine/Tasks/Routine.h"

#include <memory>

namespace Tessel
{

// The boss's part of a move.
// Damage: each linked piece orthogonally next to one of the boss's cells deals 1; an effect
// deals 1 for each boss cell in its area, and a rainbow effect 1 for each piece it removes.
// Action: every move that does not clear the stage lowers the cool-down; at 0 the boss acts
// and the cool-down starts over. It moves its square to the next anchor of its route (its
// start cell, then the "BossPosition" cells in the order of their counts, round and round),
// the pieces there taking the cells it left. When it has no route, or the next square holds
// a hole, a static or 2 x 2 piece or lies outside the board, it throws instead: one normal
// piece drawn at random (engine generator) becomes Dust.
class FieldGimmickBossPresenter
{
public:
    void SetBoss(std::shared_ptr<BossPiecePresenter> boss, const FieldLines& lines,
                 const FieldLayer& gimmicks, const FieldLayer& gimmickCounts);
    const std::shared_ptr<BossPiecePresenter>& Boss() const { return _boss; }

    bool IsNearPiece(const FieldLines& lines, FieldCell cell) const;
    void DamageFromLinkPiece(const FieldLines& lines, const std::vector<FieldCell>& linkedCells);
    void DamageFromCells(int cellCount) { AddDamage(cellCount); }
    void DamageFromRainbowPiece(int removedCount) { AddDamage(removedCount); }

    Engine::Routine DecreaseBossCoolDown(const FieldLines& lines, float duration);
    // The boss leaves when the stage is cleared.
    void Leave(std::function<void()> onCompleted);

private:
    void AddDamage(int damage);
    bool TryMove(const FieldLines& lines, float duration, CompletionGroup& group);
    void Throw(const FieldLines& lines, CompletionGroup& group);

    std::shared_ptr<BossPiecePresenter> _boss;
};

} // namespace Tessel
