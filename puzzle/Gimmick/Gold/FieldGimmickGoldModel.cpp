/*
 * Lays out gold blocks and collects those free of ice. SetGolds records which block cells start
 * under ice, MiningPosition removes cells from that set as they are uncovered, and RemoveGolds
 * looks for blocks with no cell left in it.
 */
#include "puzzle/Gimmick/Gold/FieldGimmickGoldModel.h"

#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

FieldCell FieldGimmickGoldModel::Size(GoldType type)
{
    switch (type)
    {
    case GoldType::Gold1X2:
        return {1, 2};
    case GoldType::Gold2X1:
        return {2, 1};
    case GoldType::Gold2X2:
        return {2, 2};
    case GoldType::Gold2X3:
        return {2, 3};
    case GoldType::Gold3X2:
        return {3, 2};
    }
    // Any type not listed above takes a single cell.
    return {1, 1};
}

void FieldGimmickGoldModel::SetGolds(const FieldLayer& gimmicks, const FieldLayer& gimmickCounts,
                                     const FieldGimmickIceModel& ice)
{
    _blocks.clear();
    _coveredCells.clear();
    for (const auto& [line, rows] : gimmicks)
    {
        for (const auto& [row, value] : rows)
        {
            // A missing or zero count becomes -1, which the enum check below is there to reject.
            auto type = static_cast<GoldType>(LayerValue(gimmickCounts, line, row) - 1);
            if (!TesselInGameUtility::IsGoldGimmickType(static_cast<GimmickType>(value)) ||
                !IsDefinedEnum(type))
            {
                continue;
            }
            _blocks.push_back({type, {line, row}});
            auto [width, height] = Size(type);
            for (int dl = 0; dl < width; ++dl)
            {
                for (int dr = 0; dr < height; ++dr)
                {
                    FieldCell cell{line + dl, row + dr};
                    if (ice.Layers(cell) > 0)
                    {
                        _coveredCells.insert(cell);
                    }
                }
            }
        }
    }
}

int FieldGimmickGoldModel::RemoveGolds()
{
    int collected = 0;
    for (auto& block : _blocks)
    {
        // Collected blocks stay in the list, so this check keeps them from being counted again.
        if (block.IsCollected)
        {
            continue;
        }
        auto [width, height] = Size(block.Type);
        bool covered = false;
        for (int dl = 0; dl < width && !covered; ++dl)
        {
            for (int dr = 0; dr < height && !covered; ++dr)
            {
                covered = _coveredCells.count({block.Anchor.first + dl, block.Anchor.second + dr}) > 0;
            }
        }
        if (!covered)
        {
            block.IsCollected = true;
            ++collected;
        }
    }
    return collected;
}

} // namespace Tessel
