#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Stage/FieldLayer.h"
#include "puzzle/Vocabulary/GimmickType.h"

#include <map>

namespace Tessel
{

// Cells covered by a gimmick of one or more layers (ice, bubbles): how many layers each cell
// has left.
class LayeredCells
{
public:
    // Refills from the stage's gimmick layer: layersOf(type) gives a cell's layers, 0 for
    // types this gimmick does not own.
    template <typename LayersOf>
    void Fill(const FieldLayer& gimmicks, LayersOf layersOf)
    {
        _layers.clear();
        for (const auto& [line, rows] : gimmicks)
        {
            for (const auto& [row, value] : rows)
            {
                if (int layers = layersOf(static_cast<GimmickType>(value)); layers > 0)
                {
                    _layers[{line, row}] = layers;
                }
            }
        }
    }

    int Layers(FieldCell cell) const
    {
        auto it = _layers.find(cell);
        return it == _layers.end() ? 0 : it->second;
    }

    // Takes one layer; true when that cleared the cell.
    bool RemoveLayer(FieldCell cell)
    {
        auto it = _layers.find(cell);
        if (it == _layers.end() || --it->second > 0)
        {
            return false;
        }
        _layers.erase(it);
        return true;
    }

    void Set(FieldCell cell, int layers) { _layers[cell] = layers; }
    bool IsEmpty() const { return _layers.empty(); }
    const std::map<FieldCell, int>& Cells() const { return _layers; }

private:
    std::map<FieldCell, int> _layers;
};

} // namespace Tessel
