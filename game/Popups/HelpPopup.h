#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

// The help popup ("Prefab/UI/Popup/HelpPopup"): the help texts of master data (the help
// table's titles and descriptions, in table order), or a short built-in help while master data
// has none. "HelpCloseButton" closes it. Main thread only.
class HelpPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/HelpPopup";
    // Entries shown; the rest are left out.
    static constexpr std::size_t MaxEntries = 8;

    struct Entry
    {
        std::string Title;
        std::string Description;
    };

    // The help of master data, or the built-in help when it has none.
    static std::vector<Entry> Entries();
    static const std::vector<Entry>& BuiltInEntries();

    // Opens the popup with Entries(); empty (logged) when it cannot be opened.
    static std::shared_ptr<HelpPopup> Show();
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    void Setup(const std::vector<Entry>& entries);
    const std::string& Body() const { return _body; }
    void PressClose() { Close(); }

private:
    std::string _body;
    Engine::Ref<Engine::Text> _bodyText;
};

} // namespace Tessel
