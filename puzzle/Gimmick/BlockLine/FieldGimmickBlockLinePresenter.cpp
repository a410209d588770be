/*
 * Hands each removed cell to the wall model, which breaks the breakable walls on its edges.
 */
#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLinePresenter.h"

namespace Tessel
{

void FieldGimmickBlockLinePresenter::ActivateBreakable(
    const std::vector<FieldGimmickBlockLineModel::Cell>& removedCells)
{
    for (auto [line, row] : removedCells)
    {
        _model.BreakAround(line, row);
    }
}

} // namespace Tessel
