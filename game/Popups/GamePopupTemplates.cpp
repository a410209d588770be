/*
 * Connects popup template paths with the code that builds them. Register hands each pair to the
 * built-in resources under the built-in root, and a popup's Show later opens it by the same
 * TemplatePath constant. The message popup's layout is built here, while the other popups bring
 * their own BuildTemplate.
 */
#include "game/Popups/GamePopupTemplates.h"

#include "game/Advert/AdCountdownPopup.h"
#include "game/Announce/AnnouncePopup.h"
#include "game/Debug/DebugMenuPopup.h"
#include "game/GiftBox/GiftBoxPopup.h"
#include "game/LoginBonus/LoginBonusPopup.h"
#include "game/Mission/MissionPopup.h"
#include "game/Party/PartyPopup.h"
#include "game/Popups/ChoicePopup.h"
#include "game/Popups/HelpPopup.h"
#include "game/Popups/MessagePopup.h"
#include "game/Popups/MigrationPopup.h"
#include "game/Popups/OutOfHeartsPopup.h"
#include "game/Popups/PopupClick.h"
#include "game/Popups/PopupFrame.h"
#include "game/Popups/PopupRows.h"
#include "game/Popups/ServiceTermsPopup.h"
#include "game/Popups/TermsTextPopup.h"
#include "game/Settings/SettingsPopup.h"
#include "game/Shop/ShopPopup.h"
#include "game/StageFlow/PausePopup.h"
#include "game/StageFlow/PreStagePopup.h"
#include "services/Resource/ResourceContexts.h"

#include "engine/Assets/Resources.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

#include <string>

namespace Tessel
{

namespace
{

using Engine::UiFactory;

// Puts the built-in root in front, so "Prefab/UI/Popup/ChoicePopup" is registered as that root, a
// slash and the same path. Popups open with the short path, so the root belongs here and not in
// their TemplatePath constants.
std::string BuiltInPath(const char* templatePath)
{
    return std::string(ResourceContexts::BuiltInAlias) + "/" + templatePath;
}

// Builds one layout with OK, cancel and report buttons for the message popup. The component is
// added first because the button handlers and the Bind calls below need it.
void BuildMessage(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<MessagePopup>();
    auto panel = PopupFrame::Build(root, {860, 640});
    // Title and message start blank; the popup receives both texts through BindTexts, together
    // with the OK button's label.
    auto title =
        UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -80}, {780, 90}), "", 50);
    auto message =
        UiFactory::AddText(UiFactory::Create("Message", panel, {0.5f, 0.5f}, {0, 30}, {760, 280}), "", 34);
    auto button = UiFactory::CreateButton("MessageOkButton", panel, {0.5f, 0}, {0, 110}, {380, 120}, "OK",
                                          PopupFrame::AgreeColor);
    popup->BindTexts(title, message, button->GameObject()->GetComponentInChildren<Engine::Text>(true));
    OnClick(button, popup, &MessagePopup::Press);
    // Placed CancelOffset to the left of the middle, at the same height and size as OK, which is
    // laid out in the middle itself. The offset is the popup's own constant, so layout and popup
    // share one value.
    auto cancel = PopupRows::AddButton(panel, "MessageCancelButton", "キャンセル", {0.5f, 0}, {-MessagePopup::CancelOffset, 110},
                                       {380, 120}, PopupFrame::DeclineColor, popup, &MessagePopup::PressCancel);
    popup->BindButtons(button->GameObject(), cancel->GameObject());
    // Anchored to the panel's top right corner, 20 in from both edges, away from the row of
    // answers at the bottom.
    auto report = UiFactory::CreateButton("MessageReportButton", panel, {1, 1}, {-20, -20}, {200, 72}, "報告",
                                          PopupFrame::DeclineColor, 30);
    // Inactive in the template, so a message shows no report button unless it is activated later.
    // The popup is given the object below for that reason, and the click is wired now although the
    // button is hidden.
    report->GameObject()->SetActive(false);
    popup->BindReportButton(report->GameObject());
    OnClick(report, popup, &MessagePopup::PressReport);
}

// Registers the builder under the built-in path.
void RegisterTemplate(const char* templatePath, Engine::PrefabBuilder build)
{
    Engine::Resources::RegisterPrefab(BuiltInPath(templatePath), std::move(build));
}

} // namespace

// Path and builder must name the same popup, since nothing here checks that they belong together:
// a mixed pair would put another popup's component on the root. A new popup built in code needs
// its own line here to be found under the built-in root.
void GamePopupTemplates::Register()
{
    RegisterTemplate(ServiceTermsPopup::TemplatePath, ServiceTermsPopup::BuildTemplate);
    // The one entry whose builder comes from this file's BuildMessage and not from a static method
    // of the popup.
    RegisterTemplate(MessagePopup::TemplatePath, BuildMessage);
    RegisterTemplate(HelpPopup::TemplatePath, HelpPopup::BuildTemplate);
    RegisterTemplate(MigrationPopup::TemplatePath, MigrationPopup::BuildTemplate);
    RegisterTemplate(TermsTextPopup::TemplatePath, TermsTextPopup::BuildTemplate);
    RegisterTemplate(OutOfHeartsPopup::TemplatePath, OutOfHeartsPopup::BuildTemplate);
    RegisterTemplate(LoginBonusPopup::TemplatePath, LoginBonusPopup::BuildTemplate);
    RegisterTemplate(MissionPopup::TemplatePath, MissionPopup::BuildTemplate);
    RegisterTemplate(GiftBoxPopup::TemplatePath, GiftBoxPopup::BuildTemplate);
    RegisterTemplate(AnnouncePopup::TemplatePath, AnnouncePopup::BuildTemplate);
    RegisterTemplate(SettingsPopup::TemplatePath, SettingsPopup::BuildTemplate);
    RegisterTemplate(ShopPopup::TemplatePath, ShopPopup::BuildTemplate);
    RegisterTemplate(ChoicePopup::TemplatePath, ChoicePopup::BuildTemplate);
    RegisterTemplate(PreStagePopup::TemplatePath, PreStagePopup::BuildTemplate);
    RegisterTemplate(PausePopup::TemplatePath, PausePopup::BuildTemplate);
    RegisterTemplate(PartyPopup::TemplatePath, PartyPopup::BuildTemplate);
    RegisterTemplate(AdCountdownPopup::TemplatePath, AdCountdownPopup::BuildTemplate);
    RegisterTemplate(DebugMenuPopup::TemplatePath, DebugMenuPopup::BuildTemplate);
}

} // namespace Tessel
