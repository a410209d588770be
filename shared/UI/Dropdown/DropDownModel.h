#pragma once

#include "engine/Streams/BehaviorSubject.h"
#include "engine/Streams/Subject.h"

#include <vector>

namespace Shared::UI::Dropdown
{

// The options of a dropdown and the chosen one. TData is an option value (an
// IDropdownOptionData, or a pointer to one). Main thread only.
template <typename TData> class DropDownModel
{
public:
    explicit DropDownModel(std::vector<TData> datas = {}, TData current = TData{})
        : Datas(std::move(datas)), _currentData(std::move(current))
    {
    }

    std::vector<TData> Datas;

    Engine::Observable<TData> OnChangeOption() const { return _onChangeOption; }
    // The chosen option; it hands its value to each new subscriber.
    Engine::Observable<TData> CurrentDataAsObservable() const { return _currentData; }
    TData CurrentData() const { return _currentData.Value(); }

    // Chooses the option, then tells the change.
    void ChangeOption(const TData& data)
    {
        _currentData.OnNext(data);
        _onChangeOption.OnNext(data);
    }

private:
    Engine::Subject<TData> _onChangeOption;
    Engine::BehaviorSubject<TData> _currentData;
};

} // namespace Shared::UI::Dropdown
