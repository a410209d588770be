/*
 * Keeps the field's value and its display in step. New text passes through Clean, and every edit
 * ends in Change, which stores the value, redraws and emits it only when it differs. Focus comes
 * from outside: a click asks the EventSystem, which calls back OnSelect or OnDeselect.
 */
#include "engine/UI/InputField.h"

#include "engine/UI/EventSystem.h"

#include <cstddef>

namespace Engine
{

namespace
{

// The length of the UTF-8 sequence starting with the byte, 0 for a byte no sequence starts with.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
    {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; bytes
    // above 0xF4 would pass the end of Unicode.
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        return 4;
    }
    return 0;
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The valid, printable characters of the text, at most limit of them after the count already
// there (limit 0: no limit).
std::string Clean(std::string_view text, std::size_t count, int limit)
{
    std::string kept;
    for (std::size_t at = 0; at < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        auto length = SequenceLength(lead);
        // The length is checked first, so the loop below cannot read past the end.
        bool valid = length > 0 && at + length <= text.size();
        for (std::size_t next = 1; valid && next < length; ++next)
        {
            valid = IsContinuation(static_cast<unsigned char>(text[at + next]));
        }
        if (!valid)
        {
            // Only one byte is skipped, so a good character after a broken lead survives: 0xE3
            // followed by "A" keeps the "A".
            ++at;
            continue;
        }
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control)
        {
            // Counts characters, not bytes: with limit 5 and 4 already there, one three-byte
            // character still fits.
            if (limit > 0 && count >= static_cast<std::size_t>(limit))
            {
                break;
            }
            kept.append(text.substr(at, length));
            ++count;
        }
        at += length;
    }
    return kept;
}

} // namespace

void InputField::SetTextComponent(const std::shared_ptr<Engine::Text>& text)
{
    _text = text;
    Show();
}

void InputField::SetPlaceholder(const std::shared_ptr<Engine::Text>& placeholder)
{
    _placeholder = placeholder;
    Show();
}

void InputField::SetText(std::string_view text)
{
    Change(Clean(text, 0, _characterLimit));
}

void InputField::SetCharacterLimit(int limit)
{
    _characterLimit = limit < 0 ? 0 : limit;
    SetText(std::string(_value));
}

void InputField::OnPointerClick(const PointerEventData&)
{
    if (_interactable)
    {
        EventSystem::SetFocus(std::dynamic_pointer_cast<InputField>(shared_from_this()));
    }
}

void InputField::Insert(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char byte : _value)
    {
        // Each character has exactly one byte that is not a continuation, so counting those counts
        // characters.
        count += IsContinuation(static_cast<unsigned char>(byte)) ? 0 : 1;
    }
    Change(_value + Clean(utf8, count, _characterLimit));
}

void InputField::DeleteBackward()
{
    if (_value.empty())
    {
        return;
    }
    // Steps back to the lead byte so a whole character goes: in a one-byte character followed by a
    // three-byte one, end moves from 3 to 1.
    auto end = _value.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(_value[end])))
    {
        --end;
    }
    Change(_value.substr(0, end));
}

void InputField::OnSelect()
{
    _isFocused = true;
    Show();
}

void InputField::OnDeselect()
{
    _isFocused = false;
    Show();
}

void InputField::Change(std::string value)
{
    if (value == _value)
    {
        return;
    }
    _value = std::move(value);
    // Shown before emitting, so subscribers find the text component already up to date.
    Show();
    _onValueChanged.OnNext(_value);
}

void InputField::Show()
{
    if (auto text = _text.Get())
    {
        text->SetText(_isFocused ? _value + Caret : _value);
    }
    if (auto placeholder = _placeholder.Get())
    {
        // An empty field hides its placeholder while focused, leaving just the caret.
        placeholder->SetEnabled(_value.empty() && !_isFocused);
    }
}

} // namespace Engine
