/*
 * Shows the party and lets the player change it by choosing a slot and then a character.
 * BuildTemplate makes the fixed part (panel, title, close button), while Refresh makes everything
 * that depends on data. Each accepted press changes the chosen slot or the equipped party and then
 * calls Refresh, which throws the old content away and rebuilds it from the services. The popup
 * itself therefore keeps no copy of the party, only the chosen slot.
 */
#include "game/Party/PartyPopup.h"

#include "game/Gacha/GachaItemName.h"
#include "game/OutGame/OutGameAssets.h"
#include "game/Popups/PopupFrame.h"

#include "services/Fluffer/EquipFlufferService.h"
#include "services/Fluffer/FlufferService.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
using Engine::Color;
using Engine::UiFactory;

const Color SlotColor = Color::FromBytes(255, 236, 210);
const Color ChosenSlotColor = Color::FromBytes(255, 200, 120);
const Color CharaColor = Color::FromBytes(236, 240, 255);
const Color EquippedColor = Color::FromBytes(200, 230, 200);
const Color FallbackColor = Color::FromBytes(200, 200, 220);
constexpr std::size_t Columns = 4;

// Dresses a character and skin up as a gacha item, because GachaItemName takes its picture path
// and rarity from that type.
Gacha::PatternEntity AsItem(int charaId, int skinId)
{
    Gacha::PatternEntity item;
    item.ItemType = "Fluffer";
    item.ItemId1 = charaId;
    item.ItemId2 = skinId;
    return item;
}

// The level used for a slot's power. It is at least 1: a stored level of 0 counts as 1, and so
// does a character the inventory does not hold.
int LevelOf(int charaId, int skinId)
{
    for (const auto& row : FlufferService::Inventory())
    {
        if (row.CharaId == charaId && row.SkinId == skinId)
        {
            return std::max(row.Level, 1);
        }
    }
    return 1;
}

// The picture lies on top of a button, so it is taken out of raycasts; otherwise it would catch
// the presses meant for the button below it.
void AddPicture(const std::shared_ptr<Engine::GameObject>& parent, int charaId, int skinId, float side, float top)
{
    auto picture = UiFactory::Create("Picture", parent, {0.5f, 1}, {0, -top}, {side, side});
    OutGameAssets::AddSprite(picture, GachaItemName::PicturePath(AsItem(charaId, skinId)),
                             Engine::SceneManager::GetActiveScene().Name(), FallbackColor)
        ->SetRaycastTarget(false);
}
} // namespace

std::shared_ptr<PartyPopup> PartyPopup::Show()
{
    auto popup = Open<PartyPopup>(TemplatePath);
    if (popup)
    {
        // The template has no content of its own, so without this first Refresh the popup would
        // show only its title and close button.
        popup->Refresh();
    }
    return popup;
}

int PartyPopup::PartyPower()
{
    int power = 0;
    for (const auto& member : EquipFlufferService::PartyList())
    {
        power += member.Power;
    }
    return power;
}

void PartyPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<PartyPopup>();
    auto panel = PopupFrame::Build(root, {1000, 1640});
    // Kept because Refresh hangs each new content object on this panel.
    popup->_panel = panel;
    UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -50}, {900, 90}), "パーティ", 60);
    auto close = UiFactory::CreateButton("PartyCloseButton", panel, {0.5f, 0}, {0, 40}, {380, 120}, "閉じる",
                                         PopupFrame::DeclineColor);
    // The handler holds a plain pointer to the popup, so the subscription is tied to the popup and
    // must not outlive it.
    Engine::AddTo(close->OnClick().Subscribe([self = popup.get()](const Engine::Unit&) { self->PressClose(); }),
                  *popup);
}

void PartyPopup::Refresh()
{
    // Empty on the first call. Later the old content is switched off before it is destroyed, so
    // that old and new buttons are not active side by side even if the destruction takes effect
    // later.
    if (auto old = _content.Get())
    {
        old->SetActive(false);
        Engine::Destroy(*old);
    }
    auto content = UiFactory::Create("PartyContent", _panel.Get(), {0.5f, 1}, {0, -150}, {940, 1300});
    _content = content;
    UiFactory::AddText(UiFactory::Create("PartyPower", content, {0.5f, 1}, {0, 0}, {900, 60}),
                       fmt::format("パーティのパワー {}", PartyPower()), 40);

    // A single copy of the party serves both the slots and the equipped marks below, so the two
    // always agree within one Refresh.
    const auto party = EquipFlufferService::EquippedFluffers();
    for (int slot = 1; slot <= EquipFlufferService::MaxSlots; ++slot)
    {
        // Slot 2 sits in the middle: slots 1, 2 and 3 get x = -300, 0 and 300, which leaves 20
        // between buttons 280 wide.
        auto button = UiFactory::CreateButton(fmt::format("PartySlotButton{}", slot), content, {0.5f, 1},
                                              {(slot - 2) * 300.0f, -80}, {280, 330}, "",
                                              slot == _chosenSlot ? ChosenSlotColor : SlotColor, 30);
        // Matched by slot number and not by position in the list, so a gap in the party shows as
        // an empty slot.
        const auto member = std::find_if(party.begin(), party.end(), [slot](const auto& row) { return row.SlotNumber == slot; });
        auto label = button->GameObject()->GetComponentInChildren<Engine::Text>();
        if (member == party.end())
        {
            label->SetText(fmt::format("スロット{}\n（空き）", slot));
        }
        else
        {
            AddPicture(button->GameObject(), member->CharaId, member->SkinId, 170, 20);
            const auto fluffer = FlufferService::FetchFluffer(member->CharaId, member->SkinId);
            // The leading line breaks push the text down, clear of the picture at the top of the
            // button. The character list does the same.
            label->SetText(fmt::format("\n\n\n{}\nパワー {}", fluffer ? fluffer->SkinName : "?",
                                       EquipFlufferService::Power(member->CharaId, member->SkinId,
                                                                  LevelOf(member->CharaId, member->SkinId))));
        }
        Engine::AddTo(button->OnClick().Subscribe([this, slot](const Engine::Unit&) { PressSlot(slot); }), *this);
    }

    UiFactory::AddText(UiFactory::Create("PartyListLabel", content, {0.5f, 1}, {0, -440}, {900, 60}),
                       fmt::format("キャラを選ぶとスロット{}に入ります", _chosenSlot), 34);
    const auto& inventory = FlufferService::Inventory();
    for (std::size_t i = 0; i < inventory.size() && i < MaxListed; ++i)
    {
        const auto& row = inventory[i];
        // Both ids must match, so the same character with another skin is not marked as equipped.
        const bool isEquipped = std::any_of(party.begin(), party.end(), [&](const auto& member)
                                            { return member.CharaId == row.CharaId && member.SkinId == row.SkinId; });
        // Four columns centred on the content: entry 0 is at x = -337.5 and entry 3 at 337.5.
        // Entry 5 is the second of the second row, at x = -112.5, y = -790.
        const float x = (static_cast<float>(i % Columns) - 1.5f) * 225.0f;
        const float y = -520 - 270.0f * static_cast<float>(i / Columns);
        auto button = UiFactory::CreateButton(fmt::format("PartyCharaButton{}", row.CharaId), content, {0.5f, 1},
                                              {x, y}, {210, 255}, "", isEquipped ? EquippedColor : CharaColor, 26);
        AddPicture(button->GameObject(), row.CharaId, row.SkinId, 120, 10);
        const auto fluffer = FlufferService::FetchFluffer(row.CharaId, row.SkinId);
        const auto rarity = GachaItemName::Rarity(AsItem(row.CharaId, row.SkinId));
        button->GameObject()->GetComponentInChildren<Engine::Text>()->SetText(fmt::format(
            "\n\n\n{}\nLv{} パワー{}\n{}", fluffer ? fluffer->SkinName : "?", std::max(row.Level, 1),
            EquipFlufferService::Power(row.CharaId, row.SkinId, std::max(row.Level, 1)), rarity));
        // Copied out of the row, so that the handler does not depend on the inventory entry still
        // being there when the button is pressed.
        const int charaId = row.CharaId;
        const int skinId = row.SkinId;
        Engine::AddTo(button->OnClick().Subscribe([this, charaId, skinId](const Engine::Unit&)
                                                  { PressCharacter(charaId, skinId); }),
                      *this);
    }
}

// A number outside the slots is ignored, which keeps _chosenSlot valid for the Equip call in
// PressCharacter.
void PartyPopup::PressSlot(int slotNumber)
{
    if (slotNumber < 1 || slotNumber > EquipFlufferService::MaxSlots)
    {
        return;
    }
    _chosenSlot = slotNumber;
    Refresh();
}

// A refused change is logged and not passed on to the button's event. Refresh runs either way, so
// the screen shows what the service holds now; the chosen slot stays as it was.
void PartyPopup::PressCharacter(int charaId, int skinId)
{
    try
    {
        EquipFlufferService::Equip(_chosenSlot, charaId, skinId);
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error(std::string("the party cannot change: ") + error.what());
    }
    Refresh();
}

} // namespace Tessel
