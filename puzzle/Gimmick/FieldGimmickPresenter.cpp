/*
 * Passes piece removals and the gimmicks' turn to bubbles, ice and gold, and reports results to
 * the goals when there are any.
 */
#include "puzzle/Gimmick/FieldGimmickPresenter.h"

namespace Tessel
{

void FieldGimmickPresenter::SetGimmicks(const FieldLayer& gimmicks, const FieldLayer& gimmickCounts,
                                        ClearConditionsModel* missions)
{
    _missions = missions;
    _bubble.SetBubbles(gimmicks);
    _ice.SetIce(gimmicks);
    // Gold reads the ice layers to find its covered cells, so the ice must be set first.
    _gold.SetGolds(gimmicks, gimmickCounts, _ice);
}

void FieldGimmickPresenter::RemovePiece(FieldCell cell)
{
    bool popped = false;
    if (_bubble.RemoveBubble(cell, popped))
    {
        if (popped && _missions)
        {
            _missions->AddCount(ClearConditionsType::Bubble);
        }
        // Even a bubble that keeps a layer uses up the removal, so the ice stays untouched.
        return;
    }
    if (_ice.RemoveIce(cell))
    {
        _gold.MiningPosition(cell);
    }
}

void FieldGimmickPresenter::ActivateGimmicks(const FieldLines& lines)
{
    _bubble.ActivateBubble(lines);
    int golds = _gold.RemoveGolds();
    if (golds > 0 && _missions)
    {
        _missions->AddCount(ClearConditionsType::Gold, golds);
    }
}

} // namespace Tessel
