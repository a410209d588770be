#pragma once

#include "game/Popups/GamePopup.h"

#include "services/LoginBonus/LoginBonusService.h"

#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Tessel
{

// The login bonus of the day ("Prefab/UI/Popup/LoginBonusPopup"): the bonus's days as a row of
// cells ("LoginBonusDay{n}": received ones ticked, today's marked) and what today's gave;
// "LoginBonusCloseButton" closes it. Main thread only.
class LoginBonusPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/LoginBonusPopup";
    static constexpr const char* CloseButton = "LoginBonusCloseButton";
    // Days shown in the row; a longer bonus shows the seven around today.
    static constexpr int ShownDays = 7;

    // Receives today's bonuses (LoginBonusService) and shows them one after the other; then runs
    // then (at once when there was none). Answers whether one showed.
    static bool ShowToday(std::int64_t now, std::function<void()> then = {});

    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);
    void Setup(const LoginBonusReceipt& receipt);
    const std::string& Message() const { return _message; }
    void PressClose() { Close(); }

private:
    std::string _message;
    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<Engine::Text> _messageText;
    Engine::Ref<Engine::GameObject> _days;
};

} // namespace Tessel
