#pragma once

#include "shared/UI/ScrollList/ScrollList.h"

namespace Shared::UI::GridList
{

// A grid shown by a recycling scroll view: one row view (made from the row template) per row
// of the grid model, each filling its cell views from the row's data.
template <typename TModel, typename TData, typename TCellView, typename TRowView>
class GridList : public ScrollList::ScrollList<TModel, TData, TCellView>
{
    using Base = ScrollList::ScrollList<TModel, TData, TCellView>;

public:
    GridList(const std::shared_ptr<Engine::RecyclingScrollView>& scroller,
             std::shared_ptr<Engine::Prefab> row, float cellSize = 100)
        : Base(scroller, nullptr, cellSize), _row(std::move(row))
    {
    }

    int GetNumberOfCells(Engine::RecyclingScrollView&) override
    {
        return static_cast<int>(this->_prop->Rows.size());
    }
    std::shared_ptr<Engine::ScrollCellView> GetCellView(Engine::RecyclingScrollView& scroller, int dataIndex,
                                                        int) override
    {
        auto row = scroller.GetCellView<TRowView>(*_row);
        if (row)
        {
            auto model = this->_prop;
            row->SetData(this->_prop->Rows[static_cast<std::size_t>(dataIndex)],
                         [model](const TData& data) { model->Select(data); });
        }
        return row;
    }

protected:
    std::shared_ptr<Engine::Prefab> _row;
};

} // namespace Shared::UI::GridList
