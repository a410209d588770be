/*
 * Keeps a title text and a list of option views in step with a shared model. Init must come before
 * Show, which reads the model to build and mark the options. A click on an option goes to the
 * model's ChangeOption, and the resulting OnChangeOption event comes back to UpdateOption, so a
 * choice made by other code on the same model updates the view in the same way.
 */
#pragma once

#include "shared/Extension/SimpleAnimationExtension.h"
#include "shared/UI/Dropdown/DropdownOptionAccess.h"

#include "engine/Animation/SimpleAnimation.h"
#include "engine/Assets/Prefab.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <memory>
#include <vector>

namespace Shared::UI::Dropdown
{

// A dropdown over a DropDownModel: Show opens the option list at the dropdown root's place
// (making the option views on the first show), Hide plays "Hide" and then deactivates the
// dropdown; the title button and the close button both close it. Main thread only.
template <typename TModel, typename TData, typename TOptionView> class Dropdown : public Engine::Component
{
public:
    // The parts may be null, and the code then skips that step, except optionTemplate, which must
    // be set once the model has options to show.
    struct Parts
    {
        std::shared_ptr<Engine::SimpleAnimation> anim;
        std::shared_ptr<Engine::Button> button;
        std::shared_ptr<Engine::Text> buttonText;
        std::shared_ptr<Engine::Button> closeButton;
        std::shared_ptr<Engine::RectTransform> dropdownRoot;
        std::shared_ptr<Engine::RectTransform> buttonRt;
        std::shared_ptr<Engine::RectTransform> optionListRt;
        std::shared_ptr<Engine::RectTransform> optionRoot;
        std::shared_ptr<Engine::Prefab> optionTemplate;
    };

    explicit Dropdown(Parts parts) : _parts(std::move(parts)) {}

    // Stores the model before Bind and SetEvent, since Bind subscribes to it. Call it once: each
    // further call would add another set of subscriptions.
    virtual void Init(std::shared_ptr<TModel> prop)
    {
        _prop = std::move(prop);
        Bind();
        SetEvent();
    }

    virtual void Show()
    {
        const auto at = _parts.dropdownRoot ? _parts.dropdownRoot->AnchoredPosition() : Engine::Vector2{};
        for (const auto& rect : {_parts.buttonRt, _parts.optionListRt})
        {
            if (rect)
            {
                rect->SetAnchoredPosition(at);
            }
        }
        GameObject()->SetActive(true);
        // The views are made once and kept, so entries added to Datas afterwards get no view. With
        // an empty Datas the list stays empty and the next Show tries again.
        if (_options.empty())
        {
            for (const auto& data : _prop->Datas)
            {
                CreateOption(data);
            }
        }
        // New views have not been told whether they are chosen, so the current option is applied
        // after they exist.
        UpdateOption(_prop->CurrentData());
        if (_parts.anim)
        {
            _parts.anim->Play(_showAnimationKey);
        }
    }

    virtual void Hide()
    {
        // The callback may run after the animation, when the object could be gone, so it holds a
        // Ref and checks it instead of using this.
        auto close = [object = Engine::Ref<Engine::GameObject>(GameObject())]
        {
            if (auto dropdown = object.Get())
            {
                dropdown->SetActive(false);
            }
        };
        if (_parts.anim)
        {
            Extension::SimpleAnimationExtension::Play(_parts.anim, _hideAnimationKey, close);
        }
        else
        {
            close();
        }
    }

    const std::vector<std::shared_ptr<TOptionView>>& Options() const { return _options; }

protected:
    virtual void Bind()
    {
        Engine::AddTo(_prop->OnChangeOption().Subscribe([this](const TData& data) { UpdateOption(data); }),
                      *this);
    }

    virtual void SetEvent()
    {
        for (const auto& button : {_parts.button, _parts.closeButton})
        {
            if (button)
            {
                Engine::AddTo(button->OnClick().Subscribe([this](const Engine::Unit&) { Hide(); }), *this);
            }
        }
    }

    virtual void CreateOption(const TData& data)
    {
        auto root = _parts.optionRoot ? _parts.optionRoot->GameObject() : GameObject();
        auto copy = _parts.optionTemplate->Instantiate(root);
        auto view = copy->template GetComponent<TOptionView>();
        // The callback captures the model, not this dropdown; the views are re-marked through the
        // model's event.
        auto model = _prop;
        view->Setup(data, [model](const TData& chosen) { model->ChangeOption(chosen); });
        _options.push_back(view);
    }

    virtual void UpdateOption(const TData& data)
    {
        // A null option leaves the previous title and marks as they were.
        if (!detail::HasOption(data))
        {
            return;
        }
        if (_parts.buttonText)
        {
            _parts.buttonText->SetText(detail::Option(data).Title());
        }
        for (const auto& option : _options)
        {
            // Matching is by id, not by position: with ids 1, 2, 3 and a chosen id of 2, the
            // second view is switched on and the others off. Options that share an id are switched
            // on together.
            option->SetIsOn(option->Id() == detail::Option(data).Id());
        }
    }

    Parts _parts;
    std::shared_ptr<TModel> _prop;
    std::vector<std::shared_ptr<TOptionView>> _options;
    inline static const std::string _showAnimationKey = "Show";
    inline static const std::string _hideAnimationKey = "Hide";
};

} // namespace Shared::UI::Dropdown
