/*
 * Pointer and code clicks share one gate, so a disabled button emits nothing.
 */
#include "engine/UI/Button.h"

namespace Engine
{

void Button::Click()
{
    if (_interactable && IsActiveAndEnabled())
    {
        _onClick.OnNext(Unit{});
    }
}

void Button::OnPointerClick(const PointerEventData&)
{
    Click();
}

} // namespace Engine
