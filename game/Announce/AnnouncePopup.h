#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>

namespace Tessel
{

// The announcements running now ("Prefab/UI/Popup/AnnouncePopup"), newest first, each with its
// title and text in "AnnounceBody"; opening it marks them read. "AnnounceCloseButton" closes it.
// Main thread only.
class AnnouncePopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/AnnouncePopup";
    static constexpr std::size_t MaxEntries = 5;

    static std::shared_ptr<AnnouncePopup> Show();
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    const std::string& Body() const { return _body; }
    void PressClose() { Close(); }

private:
    std::string _body;
    Engine::Ref<Engine::Text> _bodyText;
};

} // namespace Tessel
