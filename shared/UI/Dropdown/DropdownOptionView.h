/*
 * Holds one option's data and a select callback, and hands the data to that callback when the
 * button is clicked. Setup comes first, as it stores both and subscribes to the button. A click
 * does not change the backgrounds here; the owner does that through SetIsOn.
 */
#pragma once

#include "shared/UI/Dropdown/DropdownOptionAccess.h"

#include "engine/Scenes/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <functional>
#include <memory>
#include <optional>

namespace Shared::UI::Dropdown
{

// One option of an open dropdown: its title, a background for "chosen" and one for not, and a
// button that chooses it. Main thread only.
template <typename TData> class DropdownOptionView : public Engine::Component
{
public:
    struct Parts
    {
        std::shared_ptr<Engine::Button> button;
        std::shared_ptr<Engine::Image> image;
        std::shared_ptr<Engine::Text> title;
        std::shared_ptr<Engine::Image> onBg;
        std::shared_ptr<Engine::Image> offBg;
    };

    explicit DropdownOptionView(Parts parts)
        : _button(std::move(parts.button)), _image(std::move(parts.image)), _title(std::move(parts.title)),
          _onBg(std::move(parts.onBg)), _offBg(std::move(parts.offBg))
    {
    }

    // Call once per view: a second call replaces the data and callback but adds another click
    // subscription, so one click would then select twice.
    virtual void Setup(const TData& data, std::function<void(const TData&)> onSelect)
    {
        _data = data;
        _onSelect = std::move(onSelect);
        if (_button)
        {
            Engine::AddTo(_button->OnClick().Subscribe([this](const Engine::Unit&) { OnClick(); }), *this);
        }
        if (_title && detail::HasOption(data))
        {
            _title->SetText(detail::Option(data).Title());
        }
    }

    // The two backgrounds are always set to opposite states, and either may be missing.
    virtual void SetIsOn(bool isOn)
    {
        if (_onBg)
        {
            _onBg->GameObject()->SetActive(isOn);
        }
        if (_offBg)
        {
            _offBg->GameObject()->SetActive(!isOn);
        }
    }

    virtual void OnClick()
    {
        // Before Setup there is no data and no callback, so a click does nothing.
        if (_onSelect && _data)
        {
            _onSelect(*_data);
        }
    }

    // The option's id; 0 without data.
    int Id() const { return _data && detail::HasOption(*_data) ? detail::Option(*_data).Id() : 0; }

protected:
    std::shared_ptr<Engine::Button> _button;
    std::shared_ptr<Engine::Image> _image;
    std::shared_ptr<Engine::Text> _title;
    std::shared_ptr<Engine::Image> _onBg;
    std::shared_ptr<Engine::Image> _offBg;
    // Empty until Setup. When TData is a pointer it can also hold a null one, which is why Id
    // checks both cases.
    std::optional<TData> _data;
    std::function<void(const TData&)> _onSelect;
};

} // namespace Shared::UI::Dropdown
