#include "puzzle/Gimmick/Bubble/FieldGimmickBubbleModel.h"

#include "puzzle/Vocabulary/GimmickType.h"

namespace Tessel
{

void FieldGimmickBubbleModel::SetBubbles(const FieldLayer& gimmicks)
{
    _layers.clear();
    for (const auto& [line, rows] : gimmicks)
    {
        for (const auto& [row, value] : rows)
        {
            auto type = static_cast<GimmickType>(value);
            if (type == GimmickType::Bubble1 || type == GimmickType::Bubble2)
            {
                _layers[{line, row}] = type == GimmickType::Bubble1 ? 1 : 2;
            }
        }
    }
}

int FieldGimmickBubbleModel::Layers(FieldCell cell) const
{
    auto it = _layers.find(cell);
    return it == _layers.end() ? 0 : it->second;
}

bool FieldGimmickBubbleModel::RemoveBubble(FieldCell cell)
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
