#pragma once

#include "shared/ATT/AttBasePopup.h"

#include "engine/Scenes/GameObject.h"
#include "engine/UI/Text.h"

#include <memory>

namespace ATT
{

// Writes the text, or hides the app text's container when the text is empty.
void SetAppText(const std::shared_ptr<Engine::GameObject>& appBase,
                const std::shared_ptr<Engine::Text>& appText, const std::string& text);

// The popup shown before the operating system's prompt, explaining the request.
class AttPopupPrePermission : public AttBasePopup
{
public:
    std::shared_ptr<Engine::Text> titleText, announceText, systemText, disapprovalText, approvalText;
    std::shared_ptr<Engine::GameObject> appBase;
    std::shared_ptr<Engine::Text> appText, acceptText;

    void Init(const AttMasterData& attMasterData) override;
};

// The alert that can follow the prompt.
class AttPopupAlert : public AttBasePopup
{
public:
    std::shared_ptr<Engine::Text> titleText, announceText;
    std::shared_ptr<Engine::GameObject> appBase;
    std::shared_ptr<Engine::Text> appText, acceptText, closeText;

    void Init(const AttMasterData& attMasterData) override;
};

// The popup with a video showing how to change the setting later.
class AttPopupForDenied : public AttBasePopup
{
public:
    std::shared_ptr<Engine::Text> titleText, announceText, acceptText;

    void Init(const AttMasterData& attMasterData) override;
};

} // namespace ATT
