#pragma once

#include "engine/Scenes/Component.h"

#include <string>

namespace Engine
{

// Base of a cell view of a RecyclingScrollView: the component on a cell's root object. The
// scroll view sets which data and which cell it shows each time it hands the view out.
class ScrollCellView : public Component
{
public:
    // The template the view was made from; views are reused only for the same template.
    const std::string& CellIdentifier() const { return _cellIdentifier; }
    int DataIndex() const { return _dataIndex; }
    int CellIndex() const { return _cellIndex; }

    // Shows its data again without a reload (RecyclingScrollView::RefreshActiveCellViews).
    virtual void RefreshCellView() {}

private:
    friend class RecyclingScrollView;
    std::string _cellIdentifier;
    int _dataIndex = -1;
    int _cellIndex = -1;
};

} // namespace Engine
