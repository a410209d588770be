/*
 * Shows a long list using views only for the cells in sight. Reload asks the delegate for the
 * count and heights and fills _sizes and _tops, two parallel arrays indexed by data index. Layout
 * uses them to find the visible range, recycles views outside it, asks the delegate for missing
 * ones and places them all. Reloads, jumps and drags each end in Layout, and TakeCellView hands
 * recycled views back out before making new ones.
 */
#include "engine/UI/RecyclingScrollView.h"

#include "engine/Scenes/GameObject.h"
#include "engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine
{

namespace
{
// Raises zero or negative heights, keeping the tops in the ascending order Layout's binary search
// needs.
constexpr float SmallestCell = 1;
}

std::shared_ptr<ScrollCellView> RecyclingScrollView::TakeCellView(const Prefab& cellTemplate)
{
    // Views are matched by template name alone, so templates with different layouts need different
    // names.
    auto recycled =
        std::find_if(_recycled.begin(), _recycled.end(),
                     [&](const auto& view) { return view->CellIdentifier() == cellTemplate.Name(); });
    if (recycled != _recycled.end())
    {
        auto view = *recycled;
        _recycled.erase(recycled);
        return view;
    }
    auto copy = cellTemplate.Instantiate(GameObject());
    auto view = copy->GetComponent<ScrollCellView>();
    // A template without a ScrollCellView is unusable: the copy is destroyed and the caller gets
    // null.
    if (!view)
    {
        Destroy(copy);
        return nullptr;
    }
    view->_cellIdentifier = cellTemplate.Name();
    return view;
}

// Hides the view but keeps its object for reuse; index -1 marks it as showing no cell.
void RecyclingScrollView::Recycle(const std::shared_ptr<ScrollCellView>& view)
{
    if (auto object = view->GameObject())
    {
        object->SetActive(false);
    }
    view->_dataIndex = -1;
    view->_cellIndex = -1;
    _recycled.push_back(view);
}

void RecyclingScrollView::ReloadData(float normalizedScrollPosition)
{
    Reload();
    // Needs the new sizes, so it follows Reload: content 1000 in a viewport of 400 scrolls by 600,
    // and 0.5 gives 300.
    _scrollPosition = std::clamp(normalizedScrollPosition, 0.0f, 1.0f) * ScrollSize();
    Layout();
}

void RecyclingScrollView::ReloadDataKeepingPosition()
{
    Reload();
    _scrollPosition = std::clamp(_scrollPosition, 0.0f, ScrollSize());
    Layout();
}

void RecyclingScrollView::Reload()
{
    // Every shown view is given back, so the following Layout asks the delegate afresh for each
    // visible cell.
    for (auto& cell : _active)
    {
        Recycle(cell.view);
    }
    _active.clear();
    _sizes.clear();
    _tops.clear();
    // If the delegate is gone the list stays empty.
    if (auto scrollDelegate = _delegate.lock())
    {
        const int count = std::clamp(scrollDelegate->GetNumberOfCells(*this), 0, MaxCells);
        float top = 0;
        for (int index = 0; index < count; ++index)
        {
            const float size = std::max(SmallestCell, scrollDelegate->GetCellViewSize(*this, index));
            _sizes.push_back(size);
            // Heights 50, 80 and 30 give tops 0, 50 and 130.
            _tops.push_back(top);
            top += size;
        }
    }
}

void RecyclingScrollView::RefreshActiveCellViews()
{
    for (const auto& cell : _active)
    {
        cell.view->RefreshCellView();
    }
}

void RecyclingScrollView::JumpToDataIndex(int dataIndex)
{
    // With no cells the upper bound below would be -1, less than the lower one, which std::clamp
    // does not allow.
    if (_sizes.empty())
    {
        return;
    }
    // The position is clamped to the scroll size, so a cell near the end may not reach the top of
    // the view.
    SetScrollPosition(CellTop(std::clamp(dataIndex, 0, NumberOfCells() - 1)));
}

// Destroys shown and recycled views alike, but keeps the delegate, so a later reload can fill the
// list again.
void RecyclingScrollView::ClearAll()
{
    for (auto& cell : _active)
    {
        Destroy(cell.view->GameObject());
    }
    for (auto& view : _recycled)
    {
        Destroy(view->GameObject());
    }
    _active.clear();
    _recycled.clear();
    _sizes.clear();
    _tops.clear();
    _scrollPosition = 0;
}

void RecyclingScrollView::SetScrollPosition(float position)
{
    _scrollPosition = std::clamp(position, 0.0f, ScrollSize());
    Layout();
}

float RecyclingScrollView::NormalizedScrollPosition() const
{
    const float size = ScrollSize();
    // Content that fits the viewport has scroll size 0; this avoids dividing by it.
    return size > 0 ? _scrollPosition / size : 0;
}

float RecyclingScrollView::ScrollSize() const
{
    const float content = _sizes.empty() ? 0 : _tops.back() + _sizes.back();
    return std::max(0.0f, content - ViewportHeight());
}

float RecyclingScrollView::ViewportHeight() const
{
    auto object = GameObject();
    float scale = 1;
    // Taken in canvas units, the same as the cell heights, so the two compare directly.
    return object ? CanvasRectOf(*object, scale).height : 0;
}

// The index is not checked; callers must keep it within the loaded cells.
float RecyclingScrollView::CellTop(int dataIndex) const
{
    return _tops[static_cast<std::size_t>(dataIndex)];
}

std::vector<std::shared_ptr<ScrollCellView>> RecyclingScrollView::ActiveCellViews() const
{
    std::vector<std::shared_ptr<ScrollCellView>> views;
    for (const auto& cell : _active)
    {
        views.push_back(cell.view);
    }
    return views;
}

void RecyclingScrollView::Layout()
{
    const float viewTop = _scrollPosition;
    const float viewBottom = _scrollPosition + ViewportHeight();
    int first = 0;
    // Below first, so an empty list gives an empty range and every active view is recycled.
    int last = -1;
    if (!_sizes.empty())
    {
        // Finds the last cell starting at or above the view's top. With tops 0, 50 and 130,
        // position 60 and viewport 100, upper_bound stops at 130, so first is 1; 130 is above the
        // bottom at 160, so last becomes 2.
        first = static_cast<int>(std::upper_bound(_tops.begin(), _tops.end(), viewTop) - _tops.begin()) - 1;
        first = std::max(first, 0);
        last = first;
        while (last + 1 < NumberOfCells() && CellTop(last + 1) < viewBottom)
        {
            ++last;
        }
    }
    // Recycling comes before new views are requested, so a cell leaving at one end can serve one
    // entering at the other in the same pass.
    std::erase_if(_active,
                  [&](const ActiveCell& cell)
                  {
                      if (cell.dataIndex >= first && cell.dataIndex <= last)
                      {
                          return false;
                      }
                      Recycle(cell.view);
                      return true;
                  });
    auto scrollDelegate = _delegate.lock();
    for (int index = first; index <= last && scrollDelegate; ++index)
    {
        auto existing = std::find_if(_active.begin(), _active.end(),
                                     [&](const ActiveCell& cell) { return cell.dataIndex == index; });
        std::shared_ptr<ScrollCellView> view;
        if (existing != _active.end())
        {
            view = existing->view;
        }
        else
        {
            view = scrollDelegate->GetCellView(*this, index, index);
            // The index is left without a view and asked for again at the next layout.
            if (!view)
            {
                continue;
            }
            // Set only after the delegate returns, so a recycled view still reads -1 while being
            // filled.
            view->_dataIndex = index;
            view->_cellIndex = index;
            _active.push_back(ActiveCell{index, view});
        }
        auto object = view->GameObject();
        object->SetActive(true);
        auto layout = object->GetComponent<RectTransform>();
        if (!layout)
        {
            layout = object->AddComponent<RectTransform>();
        }
        // Spans the parent's width and hangs from its top edge. Y grows upwards, so a cell with
        // top 130 at position 60 sits at -70.
        layout->SetAnchorMin({0, 1});
        layout->SetAnchorMax({1, 1});
        layout->SetPivot({0.5f, 1});
        layout->SetSizeDelta({0, _sizes[static_cast<std::size_t>(index)]});
        layout->SetAnchoredPosition({0, -(CellTop(index) - _scrollPosition)});
    }
    // New views are appended, so after scrolling back they would follow later cells; sorting keeps
    // ActiveCellViews in data order.
    std::sort(_active.begin(), _active.end(),
              [](const ActiveCell& a, const ActiveCell& b) { return a.dataIndex < b.dataIndex; });
}

void RecyclingScrollView::OnBeginDrag(const PointerEventData&) {}

void RecyclingScrollView::OnDrag(const PointerEventData& data)
{
    // The finger moving up (screen y grows upwards) brings later cells into sight.
    auto object = GameObject();
    float scale = 1;
    if (object)
    {
        CanvasRectOf(*object, scale);
    }
    // The delta is in pixels and the position in canvas units: 30 pixels at scale 2 scroll by 15.
    SetScrollPosition(_scrollPosition + data.delta.y / scale);
}

void RecyclingScrollView::OnEndDrag(const PointerEventData&) {}

} // namespace Engine
