#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLineModel.h"

#include <vector>

namespace Tessel
{

// Places the walls of a stage and breaks the breakable ones next to removed pieces.
class FieldGimmickBlockLinePresenter
{
public:
    void SetBlockLines(const FieldLayer& blockLineRights, const FieldLayer& blockLineBottoms)
    {
        _model.SetBlockLines(blockLineRights, blockLineBottoms);
    }
    bool CanLink(FieldGimmickBlockLineModel::Cell from, FieldGimmickBlockLineModel::Cell to) const
    {
        return _model.CanLink(from, to);
    }
    // Every breakable wall on an edge of a removed cell breaks.
    void ActivateBreakable(const std::vector<FieldGimmickBlockLineModel::Cell>& removedCells);

    FieldGimmickBlockLineModel& Model() { return _model; }
    const FieldGimmickBlockLineModel& Model() const { return _model; }

private:
    FieldGimmickBlockLineModel _model;
};

} // namespace Tessel
