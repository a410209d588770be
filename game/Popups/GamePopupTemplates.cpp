#include "game/Popups/GamePopupTemplates.h"

#include "game/Party/PartyPopup.h"
#include "game/Popups/ChoicePopup.h"
#include "game/Popups/HelpPopup.h"
#include "game/Popups/MessagePopup.h"
#include "game/Popups/MigrationPopup.h"
#include "game/Popups/PopupFrame.h"
#include "game/Popups/ServiceTermsPopup.h"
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

std::string BuiltInPath(const char* templatePath)
{
    return std::string(ResourceContexts::BuiltInAlias) + "/" + templatePath;
}

void BuildServiceTerms(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<ServiceTermsPopup>();
    auto panel = PopupFrame::Build(root, {900, 1000});
    UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -90}, {800, 100}), "利用規約", 56);
    UiFactory::AddText(UiFactory::Create("Body", panel, {0.5f, 0.5f}, {0, 60}, {780, 560}),
                       "ゲームを始める前に利用規約とプライバシーポリシーをお読みください。\n"
                       "同意するとゲームを始められます。",
                       36);
    auto agree = UiFactory::CreateButton("AgreeButton", panel, {0.5f, 0}, {180, 120}, {340, 120}, "同意する",
                                         PopupFrame::AgreeColor);
    auto decline = UiFactory::CreateButton("DeclineButton", panel, {0.5f, 0}, {-180, 120}, {340, 120},
                                           "同意しない", PopupFrame::DeclineColor);
    std::weak_ptr<ServiceTermsPopup> weak = popup;
    AddTo(agree->OnClick().Subscribe(
              [weak](const Engine::Unit&)
              {
                  if (auto self = weak.lock())
                  {
                      self->Agree();
                  }
              }),
          *popup);
    AddTo(decline->OnClick().Subscribe(
              [weak](const Engine::Unit&)
              {
                  if (auto self = weak.lock())
                  {
                      self->Decline();
                  }
              }),
          *popup);
}

void BuildMessage(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<MessagePopup>();
    auto panel = PopupFrame::Build(root, {860, 640});
    auto title =
        UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -80}, {780, 90}), "", 50);
    auto message =
        UiFactory::AddText(UiFactory::Create("Message", panel, {0.5f, 0.5f}, {0, 30}, {760, 280}), "", 34);
    auto button = UiFactory::CreateButton("MessageOkButton", panel, {0.5f, 0}, {0, 110}, {380, 120}, "OK",
                                          PopupFrame::AgreeColor);
    popup->BindTexts(title, message, button->GameObject()->GetComponentInChildren<Engine::Text>(true));
    std::weak_ptr<MessagePopup> weak = popup;
    AddTo(button->OnClick().Subscribe(
              [weak](const Engine::Unit&)
              {
                  if (auto self = weak.lock())
                  {
                      self->Press();
                  }
              }),
          *popup);
}

// Registers the builder under the built-in path.
void RegisterTemplate(const char* templatePath, Engine::PrefabBuilder build)
{
    Engine::Resources::RegisterPrefab(BuiltInPath(templatePath), std::move(build));
}

} // namespace

void GamePopupTemplates::Register()
{
    RegisterTemplate(ServiceTermsPopup::TemplatePath, BuildServiceTerms);
    RegisterTemplate(MessagePopup::TemplatePath, BuildMessage);
    RegisterTemplate(HelpPopup::TemplatePath, HelpPopup::BuildTemplate);
    RegisterTemplate(MigrationPopup::TemplatePath, MigrationPopup::BuildTemplate);
    RegisterTemplate(ShopPopup::TemplatePath, ShopPopup::BuildTemplate);
    RegisterTemplate(ChoicePopup::TemplatePath, ChoicePopup::BuildTemplate);
    RegisterTemplate(PreStagePopup::TemplatePath, PreStagePopup::BuildTemplate);
    RegisterTemplate(PausePopup::TemplatePath, PausePopup::BuildTemplate);
    RegisterTemplate(PartyPopup::TemplatePath, PartyPopup::BuildTemplate);
}

} // namespace Tessel
