#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Gimmick/Ice/FieldGimmickIceModel.h"
#include "puzzle/Stage/FieldLayer.h"
#include "puzzle/Vocabulary/GoldType.h"

#include <set>
#include <vector>

namespace Tessel
{

// The gold blocks buried under the ice. A block is laid out by the "GimmickCount" value of
// an ice cell: a count c of 1 or more anchors a block of GoldType c − 1 there (its lowest
// line and row). Gold1X2 is 1 line wide and 2 rows tall, Gold2X1 2 wide and 1 tall, and so
// on. A block is dug out once none of its cells is under ice any more.
class FieldGimmickGoldModel
{
public:
    struct GoldBlock
    {
        GoldType Type;
        FieldCell Anchor;
        bool IsCollected = false;
    };

    // (lines wide, rows tall)
    static FieldCell Size(GoldType type);

    void SetGolds(const FieldLayer& gimmicks, const FieldLayer& gimmickCounts,
                  const FieldGimmickIceModel& ice);
    // An ice cell lost its last layer.
    void MiningPosition(FieldCell cell) { _coveredCells.erase(cell); }
    // Collects the blocks no longer under ice; answers how many.
    int RemoveGolds();
    const std::vector<GoldBlock>& Blocks() const { return _blocks; }

private:
    std::vector<GoldBlock> _blocks;
    std::set<FieldCell> _coveredCells;
};

} // namespace Tessel
