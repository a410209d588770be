#pragma once

#include <memory>

namespace Engine
{

class RecyclingScrollView;
class ScrollCellView;

// What a RecyclingScrollView asks its owner: how many cells, how tall each is, and a view for
// a data index (taken with RecyclingScrollView::GetCellView, then filled in).
class IRecyclingScrollViewDelegate
{
public:
    virtual ~IRecyclingScrollViewDelegate() = default;
    virtual int GetNumberOfCells(RecyclingScrollView& scroller) = 0;
    virtual float GetCellViewSize(RecyclingScrollView& scroller, int dataIndex) = 0;
    virtual std::shared_ptr<ScrollCellView> GetCellView(RecyclingScrollView& scroller, int dataIndex,
                                                        int cellIndex) = 0;
};

} // namespace Engine
