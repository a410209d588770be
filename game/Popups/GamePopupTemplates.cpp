#include "game/Popups/GamePopupTemplates.h"

#include "game/Popups/MessagePopup.h"
#include "game/Popups/ServiceTermsPopup.h"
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
using Engine::Vector2;

const Engine::Color PanelColor = Engine::Color::FromBytes(255, 248, 236);
const Engine::Color ShadeColor = Engine::Color::FromBytes(0, 0, 0, 140);
const Engine::Color AgreeColor = Engine::Color::FromBytes(255, 170, 60);
const Engine::Color DeclineColor = Engine::Color::FromBytes(190, 190, 190);

std::string BuiltInPath(const char* templatePath)
{
    return std::string(ResourceContexts::BuiltInAlias) + "/" + templatePath;
}

// A shade over the whole screen with a centred panel; answers the panel.
std::shared_ptr<Engine::GameObject> BuildFrame(const std::shared_ptr<Engine::GameObject>& root, Vector2 size)
{
    UiFactory::AddImage(UiFactory::CreateStretched("Shade", root), ShadeColor);
    auto panel = UiFactory::Create("Panel", root, {0.5f, 0.5f}, {0, 0}, size);
    UiFactory::AddImage(panel, PanelColor);
    return panel;
}

void BuildServiceTerms(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<ServiceTermsPopup>();
    auto panel = BuildFrame(root, {900, 1000});
    UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -90}, {800, 100}), "利用規約", 56);
    UiFactory::AddText(UiFactory::Create("Body", panel, {0.5f, 0.5f}, {0, 60}, {780, 560}),
                       "ゲームを始める前に利用規約とプライバシーポリシーをお読みください。\n"
                       "同意するとゲームを始められます。",
                       36);
    auto agree = UiFactory::CreateButton("AgreeButton", panel, {0.5f, 0}, {180, 120}, {340, 120}, "同意する",
                                         AgreeColor);
    auto decline = UiFactory::CreateButton("DeclineButton", panel, {0.5f, 0}, {-180, 120}, {340, 120},
                                           "同意しない", DeclineColor);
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
    auto panel = BuildFrame(root, {860, 640});
    auto title =
        UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -80}, {780, 90}), "", 50);
    auto message =
        UiFactory::AddText(UiFactory::Create("Message", panel, {0.5f, 0.5f}, {0, 30}, {760, 280}), "", 34);
    auto button = UiFactory::CreateButton("MessageOkButton", panel, {0.5f, 0}, {0, 110}, {380, 120}, "OK", AgreeColor);
    popup->BindTexts(title, message, button->GameObject()->GetComponentInChildren<Engine::Text>());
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

} // namespace

void GamePopupTemplates::Register()
{
    Engine::Resources::RegisterPrefab(BuiltInPath(ServiceTermsPopup::TemplatePath), BuildServiceTerms);
    Engine::Resources::RegisterPrefab(BuiltInPath(MessagePopup::TemplatePath), BuildMessage);
}

} // namespace Tessel
