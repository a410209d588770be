#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>

namespace Tessel
{

// The missions ("Prefab/UI/Popup/MissionPopup"): each showing mission with its progress and
// reward, and a button "MissionReceiveButton{missionId}" that receives a cleared mission's
// reward (greyed until it is cleared, and once received). "MissionMessage" says what the last
// press did; "MissionCloseButton" closes it. Rules: MissionService. Main thread only.
class MissionPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/MissionPopup";
    static constexpr std::size_t MaxRows = 8;

    static std::shared_ptr<MissionPopup> Show();
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    void Refresh();
    void Receive(int missionId);
    const std::string& Message() const { return _message; }
    void PressClose() { Close(); }

private:
    void SetMessage(std::string message);

    std::string _message;
    Engine::Ref<Engine::GameObject> _list;
    Engine::Ref<Engine::Text> _messageText;
};

} // namespace Tessel
