#pragma once

#include "engine/Scenes/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/ScrollCellView.h"

#include <functional>
#include <memory>
#include <optional>

namespace Shared::UI::ScrollList
{

// A cell of a list: shows one datum; a click on its button (when it has one) calls the
// action given with the data, as they were when the click came. Main thread only.
template <typename TData> class CellView : public Engine::ScrollCellView
{
public:
    explicit CellView(std::shared_ptr<Engine::Button> button = nullptr) : _button(std::move(button)) {}

    virtual void SetData(const TData& data, std::function<void(const TData&)> onClick)
    {
        _data = data;
        _onClick = std::move(onClick);
    }
    virtual void Show() { GameObject()->SetActive(true); }
    virtual void Hide() { GameObject()->SetActive(false); }

    const std::optional<TData>& Data() const { return _data; }
    void OnClick()
    {
        if (_onClick && _data)
        {
            // Copies: a handler may reload the list, which hands this view out again and
            // overwrites its data and action while later handlers still run.
            auto onClick = _onClick;
            auto data = *_data;
            onClick(data);
        }
    }

protected:
    void Awake() override
    {
        if (_button)
        {
            Engine::AddTo(_button->OnClick().Subscribe([this](const Engine::Unit&) { OnClick(); }), *this);
        }
    }

    std::shared_ptr<Engine::Button> _button;
    std::optional<TData> _data;
    std::function<void(const TData&)> _onClick;
};

} // namespace Shared::UI::ScrollList
