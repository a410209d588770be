#pragma once

#include "engine/Assets/Prefab.h"
#include "engine/Scenes/Component.h"
#include "engine/UI/IRecyclingScrollViewDelegate.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/ScrollCellView.h"

#include <memory>
#include <vector>

namespace Engine
{

// A vertical list that shows only the cells in sight and reuses their views. It sits on a
// viewport object with a RectTransform; its delegate gives the cell count, each cell's height
// (canvas units) and a view per data index. Cell views are children of the viewport,
// stretched across its width, from its top down; the scroll position is the distance scrolled
// from the top, between 0 and ScrollSize() (content height minus viewport height, at least 0).
// A view that scrolls out of sight is deactivated and kept for reuse; GetCellView hands such a
// view out again before making a new one from the template. Dragging on the viewport scrolls.
// Main thread only.
class RecyclingScrollView : public Component,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler
{
public:
    static constexpr int MaxCells = 1'000'000;

    void SetDelegate(const std::shared_ptr<IRecyclingScrollViewDelegate>& scrollDelegate)
    {
        _delegate = scrollDelegate;
    }

    // A recycled view of the template, or a new copy of it under the viewport; empty when the
    // copy has no component of type T.
    template <typename T> std::shared_ptr<T> GetCellView(const Prefab& cellTemplate)
    {
        return std::dynamic_pointer_cast<T>(TakeCellView(cellTemplate));
    }

    // Asks the delegate again for everything, and scrolls to the normalised position
    // (0 top, 1 bottom; kept within range).
    void ReloadData(float normalizedScrollPosition = 0);
    // Asks the delegate again for everything, staying at the same scroll position (as far as
    // the new range allows).
    void ReloadDataKeepingPosition();
    // Lets every active view show its data again (RefreshCellView), without asking the delegate.
    void RefreshActiveCellViews();
    // Scrolls so that the cell is at the top (as near as the range allows).
    void JumpToDataIndex(int dataIndex);
    // Removes every cell view, active and recycled.
    void ClearAll();

    float ScrollPosition() const { return _scrollPosition; }
    void SetScrollPosition(float position);
    float NormalizedScrollPosition() const;
    float ScrollSize() const;
    float ViewportHeight() const;
    int NumberOfCells() const { return static_cast<int>(_sizes.size()); }
    // Active views, by data index.
    std::vector<std::shared_ptr<ScrollCellView>> ActiveCellViews() const;
    std::size_t RecycledCount() const { return _recycled.size(); }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    struct ActiveCell
    {
        int dataIndex;
        std::shared_ptr<ScrollCellView> view;
    };
    std::shared_ptr<ScrollCellView> TakeCellView(const Prefab& cellTemplate);
    // Recycles the active views and asks the delegate for the count and sizes.
    void Reload();
    void Recycle(const std::shared_ptr<ScrollCellView>& view);
    // Shows the cells in sight at the current position, recycling the others.
    void Layout();
    float CellTop(int dataIndex) const;

    std::weak_ptr<IRecyclingScrollViewDelegate> _delegate;
    std::vector<float> _sizes;
    std::vector<float> _tops;
    std::vector<ActiveCell> _active;
    std::vector<std::shared_ptr<ScrollCellView>> _recycled;
    float _scrollPosition = 0;
};

} // namespace Engine
