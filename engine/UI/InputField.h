#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/Streams/Subject.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

// A one-line text entry: a click on its object focuses it (EventSystem), and the focused field
// takes the text the platform types (EventSystem::TextInput, EventSystem::DeleteBackward). Its
// value is shown in its text component, with a caret while focused; the placeholder text shows
// while the value is empty. Typed text is UTF-8: invalid bytes and control characters are dropped,
// and the value never passes the character limit (in characters; 0 means no limit).
//
// Main thread only. OnValueChanged emits the new value inside the call that changed it.
class InputField : public Component, public IPointerClickHandler
{
public:
    static constexpr const char* Caret = "|";

    void SetTextComponent(const std::shared_ptr<Engine::Text>& text);
    void SetPlaceholder(const std::shared_ptr<Engine::Text>& placeholder);

    const std::string& Text() const { return _value; }
    // Replaces the value (cleaned and cut to the limit like typed text).
    void SetText(std::string_view text);
    int CharacterLimit() const { return _characterLimit; }
    // Cuts the value when it is longer.
    void SetCharacterLimit(int limit);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    Observable<std::string> OnValueChanged() const { return _onValueChanged; }

    bool IsFocused() const { return _isFocused; }
    void OnPointerClick(const PointerEventData& data) override;

    // What the EventSystem delivers to the focused field.
    void Insert(std::string_view utf8);
    void DeleteBackward();
    void OnSelect();
    void OnDeselect();

protected:
    void OnDestroy() override { _onValueChanged.OnCompleted(); }

private:
    void Change(std::string value);
    void Show();

    std::string _value;
    int _characterLimit = 0;
    bool _interactable = true;
    bool _isFocused = false;
    Ref<Engine::Text> _text;
    Ref<Engine::Text> _placeholder;
    Subject<std::string> _onValueChanged;
};

} // namespace Engine
