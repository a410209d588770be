#pragma once

#include "engine/Scenes/Object.h"
#include "engine/UI/Button.h"

#include <memory>

namespace Tessel
{

// Subscribes the button's click to the popup's member for the popup's lifetime.
template <typename TPopup>
void OnClick(const std::shared_ptr<Engine::Button>& button, const std::shared_ptr<TPopup>& popup,
             void (TPopup::*press)())
{
    std::weak_ptr<TPopup> weak = popup;
    Engine::AddTo(button->OnClick().Subscribe(
                      [weak, press](const Engine::Unit&)
                      {
                          if (auto self = weak.lock())
                          {
                              ((*self).*press)();
                          }
                      }),
                  *popup);
}

} // namespace Tessel
