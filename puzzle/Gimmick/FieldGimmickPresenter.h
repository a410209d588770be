#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLinePresenter.h"
#include "puzzle/Gimmick/Boss/FieldGimmickBossPresenter.h"
#include "puzzle/Gimmick/Bubble/FieldGimmickBubblePresenter.h"
#include "puzzle/Gimmick/Gold/FieldGimmickGoldModel.h"
#include "puzzle/Gimmick/Ice/FieldGimmickIceModel.h"
#include "puzzle/Mission/ClearConditionsModel.h"

namespace Tessel
{

// The board's gimmicks: bubbles and ice over the cells, gold under the ice, walls and the
// boss. A piece leaving a cell takes the topmost layer there: a bubble layer when a bubble
// lies on the cell (the bubble shields the ice), else an ice layer; a cell losing its last
// ice layer is mined for gold. Popped bubbles and dug-out gold count for their goals at
// once. The gimmicks' turn of a move lets the bubbles act and collects the uncovered gold.
class FieldGimmickPresenter
{
public:
    void SetGimmicks(const FieldLayer& gimmicks, const FieldLayer& gimmickCounts,
                     ClearConditionsModel* missions);
    void SetBlockLines(const FieldLayer& blockLineRights, const FieldLayer& blockLineBottoms)
    {
        _blockLines.SetBlockLines(blockLineRights, blockLineBottoms);
    }

    void RemovePiece(FieldCell cell);
    void ActivateGimmicks(const FieldLines& lines);

    FieldGimmickBubblePresenter& Bubble() { return _bubble; }
    const FieldGimmickBubblePresenter& Bubble() const { return _bubble; }
    FieldGimmickBlockLinePresenter& BlockLine() { return _blockLines; }
    const FieldGimmickBlockLinePresenter& BlockLine() const { return _blockLines; }
    FieldGimmickBossPresenter& Boss() { return _boss; }
    const FieldGimmickBossPresenter& Boss() const { return _boss; }
    const FieldGimmickIceModel& Ice() const { return _ice; }
    const FieldGimmickGoldModel& Gold() const { return _gold; }

private:
    FieldGimmickBubblePresenter _bubble;
    FieldGimmickIceModel _ice;
    FieldGimmickGoldModel _gold;
    FieldGimmickBlockLinePresenter _blockLines;
    FieldGimmickBossPresenter _boss;
    ClearConditionsModel* _missions = nullptr;
};

} // namespace Tessel
