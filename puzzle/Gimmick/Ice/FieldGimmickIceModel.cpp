#include "puzzle/Gimmick/Ice/FieldGimmickIceModel.h"

#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

void FieldGimmickIceModel::SetIce(const FieldLayer& gimmicks)
{
    _layers.clear();
    for (const auto& [line, rows] : gimmicks)
    {
        for (const auto& [row, value] : rows)
        {
            auto type = static_cast<GimmickType>(value);
            if (TesselInGameUtility::IsGoldGimmickType(type))
            {
                _layers[{line, row}] = type == GimmickType::Ice1 ? 1 : 2;
            }
        }
    }
}

int FieldGimmickIceModel::Layers(FieldCell cell) const
{
    auto it = _layers.find(cell);
    return it == _layers.end() ? 0 : it->second;
}

bool FieldGimmickIceModel::RemoveIce(FieldCell cell)
{
    auto it = _layers.find(cell);
    if (it == _layers.end())
    {
        return false;
    }
    if (--it->second > 0)
    {
        return false;
    }
    _layers.erase(it);
    return true;
}

} // namespace Tessel
