/*
 * Reads ice layers from the stage's gimmicks: Ice1 gives one, other accepted types two, the rest
 * none.
 */
#include "puzzle/Gimmick/Ice/FieldGimmickIceModel.h"

#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

void FieldGimmickIceModel::SetIce(const FieldLayer& gimmicks)
{
    _cells.Fill(gimmicks, [](GimmickType type) {
        return TesselInGameUtility::IsGoldGimmickType(type) ? (type == GimmickType::Ice1 ? 1 : 2) : 0;
    });
}

} // namespace Tessel
