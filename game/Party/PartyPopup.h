#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <memory>

namespace Tessel
{

// The party ("Prefab/UI/Popup/PartyPopup"): who goes into a stage. The slots "PartySlotButton1"
// to "PartySlotButton3" show the members with their picture, name and power; pressing one
// chooses it. The characters the player has are listed below ("PartyCharaButton{charaId}", with
// level, power and rarity); pressing one puts it into the chosen slot
// (EquipFlufferService::Equip, which swaps a member already in another slot). "PartyPower"
// shows the party's power, "PartyCloseButton" closes. Main thread only.
class PartyPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/PartyPopup";
    // Characters listed; the rest are left out.
    static constexpr std::size_t MaxListed = 12;

    // Opens the popup; empty (logged) when it cannot be opened.
    static std::shared_ptr<PartyPopup> Show();
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    int ChosenSlot() const { return _chosenSlot; }
    void PressSlot(int slotNumber);
    void PressCharacter(int charaId, int skinId);
    void PressClose() { Close(); }
    // The party's power: the sum of its members' power.
    static int PartyPower();

private:
    void Refresh();

    int _chosenSlot = 1;
    Engine::Ref<Engine::GameObject> _panel;
    Engine::Ref<Engine::GameObject> _content;
};

} // namespace Tessel
