#pragma once

#include "shared/Extension/LinqExtentions.h"
#include "shared/UI/ScrollList/ListModel.h"

#include <vector>

namespace Shared::UI::GridList
{

// A list model whose cells are also grouped, in order, into rows of RowSize cells.
template <typename TData> class GridModel : public ScrollList::ListModel<TData>
{
public:
    std::vector<std::vector<TData>> Rows;

    virtual int RowSize() const { return 3; }

    void Load() override
    {
        this->Cells = this->CreateList();
        Rows = Courier::LinqExtentions::Chunk(this->Cells, RowSize());
        this->NotifyLoad();
    }
};

} // namespace Shared::UI::GridList
