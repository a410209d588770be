/*
 * Reads the bubble layers from the stage's gimmicks; cells of other types get none.
 */
#include "puzzle/Gimmick/Bubble/FieldGimmickBubbleModel.h"

namespace Tessel
{

void FieldGimmickBubbleModel::SetBubbles(const FieldLayer& gimmicks)
{
    _cells.Fill(gimmicks, [](GimmickType type) {
        return type == GimmickType::Bubble1 ? 1 : type == GimmickType::Bubble2 ? 2 : 0;
    });
}

} // namespace Tessel
