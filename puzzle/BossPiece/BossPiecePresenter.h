/*
 * Joins the large-piece animations to the state a boss needs between moves. The cool-down is
 * counted down by one method and refilled by another, and reaching 0 triggers nothing here, so the
 * caller has to check it. Damage is added and shown in separate steps, and the animation methods
 * leave both the counters and the cool-down alone.
 */
#pragma once

#include "puzzle/BossPiece/BossPieceModel.h"
#include "puzzle/Piece/IBossPiecePresenter.h"
#include "puzzle/Piece/LargePiecePresenter.h"

namespace Tessel
{

// The boss piece: a static 2 x 2 piece with a cool-down and a damage counter. What it does
// when the cool-down ends is decided by the boss gimmick (FieldGimmickBossPresenter).
class BossPiecePresenter : public LargePiecePresenter, public IBossPiecePresenter
{
public:
    BossPiecePresenter(FieldTimeline& timeline, const FieldAnimationLengths& lengths)
        : LargePiecePresenter(FieldPieceType::Boss2X2, timeline, lengths)
    {
    }

    int UniqueId() const override { return _boss.UniqueId; }
    int CoolDown() const override { return _boss.CoolDown; }
    void SetBossData(int bossId) override { _boss.BossId = bossId; }
    // Raises values below 1 to 1 and restarts the current count at the new length.
    void SetMoveCoolDown(int moveCoolDown);
    void SetUniqueId(int uniqueId) override { _boss.UniqueId = uniqueId; }
    void SetDummyPrefab(const std::string& path) override { _boss.DummyPrefab = path; }
    void SetMovePositions(std::vector<std::pair<int, int>> positions) override;
    const std::vector<std::pair<int, int>>& MovePositions() const override { return _boss.MovePositions; }
    void DecreaseCoolDown() override;
    // Plays the animation only; the amount is recorded through AddTotalDamage.
    void Damage(std::function<void()> onCompleted) override
    {
        Play(FieldPieceAnim::Damage, std::move(onCompleted));
    }
    void Weak(std::function<void()> onCompleted) override
    {
        Play(FieldPieceAnim::Weak, std::move(onCompleted));
    }
    void Hide(std::function<void()> onCompleted) override
    {
        Play(FieldPieceAnim::Hide, std::move(onCompleted));
    }
    void ThrowPiece(std::function<void()> onCompleted) override
    {
        Play(FieldPieceAnim::Attack, std::move(onCompleted));
    }
    std::pair<int, int> NextMovePosition() const override;
    void MoveNextPosition(std::function<void()> onCompleted) override;
    // Starts the next count. With the default of 3, three calls of DecreaseCoolDown reach 0, and
    // the value stays there until this call or SetMoveCoolDown.
    void EndBossAction() override { _boss.CoolDown = _boss.MoveCoolDown; }
    void AddTotalDamage(int damage) override;
    int TotalDamage() const override { return _boss.TotalDamage; }
    void ShowTotalDamage() override;
    int ShownTotalDamage() const override { return _boss.ShownTotalDamage; }

private:
    BossPieceModel _boss;
};

} // namespace Tessel
