#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Tessel
{

// The boss of a stage: a 2 x 2 static piece that takes damage, counts a cool-down over the
// moves and acts when it runs out.
class IBossPiecePresenter
{
public:
    virtual ~IBossPiecePresenter() = default;
    virtual int UniqueId() const = 0;
    virtual int CoolDown() const = 0;
    virtual void SetBossData(int bossId) = 0;
    virtual void SetUniqueId(int uniqueId) = 0;
    virtual void SetDummyPrefab(const std::string& path) = 0;
    // The anchor cells (line, row) of its route, in order.
    virtual void SetMovePositions(std::vector<std::pair<int, int>> positions) = 0;
    virtual const std::vector<std::pair<int, int>>& MovePositions() const = 0;
    virtual void DecreaseCoolDown() = 0;
    virtual void Damage(std::function<void()> onCompleted) = 0;
    virtual void Weak(std::function<void()> onCompleted) = 0;
    virtual void Hide(std::function<void()> onCompleted) = 0;
    virtual void ThrowPiece(std::function<void()> onCompleted) = 0;
    // The next anchor of its route (cycling), and its index in the route.
    virtual std::pair<int, int> NextMovePosition() const = 0;
    virtual void MoveNextPosition(std::function<void()> onCompleted) = 0;
    // Ends an action: the cool-down starts over.
    virtual void EndBossAction() = 0;
    virtual void AddTotalDamage(int damage) = 0;
    virtual int TotalDamage() const = 0;
    // Shows the damage of the move over the boss.
    virtual void ShowTotalDamage() = 0;
    virtual int ShownTotalDamage() const = 0;
};

} // namespace Tessel
