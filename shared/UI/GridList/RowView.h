#pragma once

#include "engine/UI/ScrollCellView.h"

#include <functional>
#include <memory>
#include <vector>

namespace Shared::UI::GridList
{

// A row of a grid: a fixed set of cell views, filled from the row's data in order; the cells
// beyond the data are hidden. Main thread only.
template <typename TCell, typename TData> class RowView : public Engine::ScrollCellView
{
public:
    explicit RowView(std::vector<std::shared_ptr<TCell>> cells = {}) : _cells(std::move(cells)) {}

    virtual void SetData(const std::vector<TData>& datas, std::function<void(const TData&)> onSelect)
    {
        _datas = datas;
        for (std::size_t i = 0; i < _cells.size(); ++i)
        {
            if (i < _datas.size())
            {
                _cells[i]->SetData(_datas[i], onSelect);
                _cells[i]->Show();
            }
            else
            {
                _cells[i]->Hide();
            }
        }
    }

    const std::vector<std::shared_ptr<TCell>>& Cells() const { return _cells; }

protected:
    std::vector<std::shared_ptr<TCell>> _cells;
    std::vector<TData> _datas;
};

} // namespace Shared::UI::GridList
