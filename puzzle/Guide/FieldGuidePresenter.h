#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Vocabulary/SpecialPieceType.h"

#include <vector>

namespace Tessel
{

// The previews of effect areas shown while a chain is drawn: one per special in the chain
// (its own effect, or the combination with the special before it), popped when the chain
// backs off it.
class FieldGuidePresenter
{
public:
    struct Preview
    {
        SpecialPieceType Type;
        FieldCell Cell;
        bool operator==(const Preview&) const = default;
    };

    void Push(SpecialPieceType type, FieldCell cell) { _previews.push_back({type, cell}); }
    void Pop()
    {
        if (!_previews.empty())
        {
            _previews.pop_back();
        }
    }
    void Clear() { _previews.clear(); }
    const std::vector<Preview>& Previews() const { return _previews; }

private:
    std::vector<Preview> _previews;
};

} // namespace Tessel
