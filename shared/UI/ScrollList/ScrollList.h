#pragma once

#include "engine/Assets/Prefab.h"
#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/IRecyclingScrollViewDelegate.h"
#include "engine/UI/RecyclingScrollView.h"

#include <memory>

namespace Shared::UI::ScrollList
{

// A list shown by a recycling scroll view: the delegate of its scroller, with one cell view
// (made from the cell template) per cell of the model, each cellSize high. Every load of the
// model reloads the scroller keeping its position. Once the scroller's object is destroyed
// the list drives nothing any more. Main thread only.
template <typename TModel, typename TData, typename TCellView>
class ScrollList : public Engine::Component, public Engine::IRecyclingScrollViewDelegate
{
public:
    ScrollList(const std::shared_ptr<Engine::RecyclingScrollView>& scroller,
               std::shared_ptr<Engine::Prefab> cell, float cellSize = 100)
        : _scroller(scroller), _cell(std::move(cell)), _cellSize(cellSize)
    {
    }

    virtual void Init(std::shared_ptr<TModel> model)
    {
        _prop = std::move(model);
        if (auto scroller = _scroller.Get())
        {
            scroller->SetDelegate(
                std::dynamic_pointer_cast<Engine::IRecyclingScrollViewDelegate>(shared_from_this()));
        }
        Bind();
        SetEvent();
    }

    // Reloads the scroller at the normalised position; a negative one keeps the position.
    virtual void Show(float position)
    {
        auto scroller = _scroller.Get();
        if (!scroller)
        {
            return;
        }
        if (position < 0)
        {
            scroller->ReloadDataKeepingPosition();
        }
        else
        {
            scroller->ReloadData(position);
        }
    }

    int GetNumberOfCells(Engine::RecyclingScrollView&) override
    {
        return static_cast<int>(_prop->Cells.size());
    }
    float GetCellViewSize(Engine::RecyclingScrollView&, int) override { return _cellSize; }
    std::shared_ptr<Engine::ScrollCellView> GetCellView(Engine::RecyclingScrollView& scroller, int dataIndex,
                                                        int) override
    {
        auto view = scroller.GetCellView<TCellView>(*_cell);
        if (view)
        {
            auto model = _prop;
            view->SetData(_prop->Cells[static_cast<std::size_t>(dataIndex)],
                          [model](const TData& data) { model->Select(data); });
        }
        return view;
    }

    virtual void JumpToDataIndex(int index)
    {
        if (auto scroller = _scroller.Get())
        {
            scroller->JumpToDataIndex(index);
        }
    }
    virtual void ClearAllData()
    {
        if (auto scroller = _scroller.Get())
        {
            scroller->ClearAll();
        }
    }
    void ReloadData()
    {
        if (auto scroller = _scroller.Get())
        {
            scroller->RefreshActiveCellViews();
        }
    }

    // Empty once the scroller's object was destroyed.
    std::shared_ptr<Engine::RecyclingScrollView> Scroller() const { return _scroller.Get(); }

protected:
    virtual void Bind()
    {
        Engine::AddTo(_prop->OnLoad().Subscribe([this](const Engine::Unit&) { Show(-1); }), *this);
    }
    virtual void SetEvent() {}

    Engine::Ref<Engine::RecyclingScrollView> _scroller;
    std::shared_ptr<Engine::Prefab> _cell;
    float _cellSize;
    std::shared_ptr<TModel> _prop;
};

} // namespace Shared::UI::ScrollList
