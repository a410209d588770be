#pragma once

#include "engine/Core/Unit.h"
#include "engine/Streams/Subject.h"

#include <vector>

namespace Shared::UI::ScrollList
{

// The cells of a list and its two events: a cell selected, and the cells (re)loaded. Screens
// derive from it and override CreateList to build their cells. Main thread only.
template <typename TData> class ListModel
{
public:
    virtual ~ListModel() = default;

    std::vector<TData> Cells;

    Engine::Observable<TData> OnSelect() const { return _onSelect; }
    Engine::Observable<Engine::Unit> OnLoad() const { return _onLoad; }

    virtual void Load()
    {
        Cells = CreateList();
        _onLoad.OnNext(Engine::Unit{});
    }
    void Select(const TData& data) { _onSelect.OnNext(data); }

protected:
    virtual std::vector<TData> CreateList() { return {}; }
    void NotifyLoad() { _onLoad.OnNext(Engine::Unit{}); }

private:
    Engine::Subject<TData> _onSelect;
    Engine::Subject<Engine::Unit> _onLoad;
};

} // namespace Shared::UI::ScrollList
