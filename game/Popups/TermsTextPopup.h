#pragma once

#include "game/Popups/GamePopup.h"

#include <memory>
#include <string>

namespace Tessel
{

// The text of the terms of service and the privacy policy ("Prefab/UI/Popup/TermsTextPopup"),
// opened from the terms popup and the settings; "TermsCloseButton" closes it. Main thread only.
class TermsTextPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/TermsTextPopup";

    static const std::string& Text();
    static std::shared_ptr<TermsTextPopup> Show();
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);
    void PressClose() { Close(); }
};

} // namespace Tessel
