/*
 * Asks for consent to the service terms, switching between two parts of one panel: the question,
 * and a second look before declining. Agree stores the consent, tells the subscribers of _onAgree
 * and closes. AskDecline and ReadAgain only flip _isAskingDecline and let ShowPart redraw; Decline
 * closes without storing or announcing anything.
 */
#include "game/Popups/ServiceTermsPopup.h"

#include "game/Popups/PopupFrame.h"
#include "game/Popups/PopupRows.h"
#include "game/Popups/TermsTextPopup.h"

#include "services/Player/PlayerInfoService.h"

#include "engine/UI/UiFactory.h"

namespace Tessel
{

void ServiceTermsPopup::Awake()
{
    // Ends the subject together with the popup. The handler holds its own copy of the subject, so
    // it reads nothing from the popup when it runs.
    AddTo(Engine::Disposable([subject = _onAgree] { subject.Dispose(); }), *this);
}

// The order matters: the consent is saved before subscribers hear of it, so they already find it
// set, and the popup closes last. The check at the top keeps a second press from announcing it
// twice.
void ServiceTermsPopup::Agree()
{
    if (IsClosed())
    {
        return;
    }
    PlayerInfoService::Info().IsAgreeServiceTerms = true;
    PlayerInfoService::Save();
    _onAgree.OnNext(Engine::Unit{});
    Close();
}

void ServiceTermsPopup::Decline()
{
    Close();
}

void ServiceTermsPopup::AskDecline()
{
    _isAskingDecline = true;
    ShowPart();
}

void ServiceTermsPopup::ReadAgain()
{
    _isAskingDecline = false;
    ShowPart();
}

void ServiceTermsPopup::ReadTerms()
{
    // Opens on its own; this popup stays open and in the same part.
    TermsTextPopup::Show();
}

// Both parts follow the one flag in opposite ways, so exactly one is visible once both are bound.
void ServiceTermsPopup::ShowPart()
{
    if (auto terms = _terms.Get())
    {
        terms->SetActive(!_isAskingDecline);
    }
    if (auto declined = _declined.Get())
    {
        declined->SetActive(_isAskingDecline);
    }
}

void ServiceTermsPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    using Engine::UiFactory;
    auto popup = root->AddComponent<ServiceTermsPopup>();
    auto panel = PopupFrame::Build(root, {900, 1000});
    PopupRows::AddTitle(panel, "利用規約");

    auto terms = UiFactory::CreateStretched("Terms", panel);
    UiFactory::AddText(UiFactory::Create("Body", terms, {0.5f, 0.5f}, {0, 140}, {780, 360}),
                       "ゲームを始める前に利用規約とプライバシーポリシーをお読みください。\n"
                       "同意するとゲームを始められます。",
                       36);
    PopupRows::AddButton(terms, "TermsReadButton", "利用規約を読む", {0.5f, 0}, {0, 300}, {520, 110},
                         PopupFrame::DeclineColor, popup, &ServiceTermsPopup::ReadTerms);
    // The two buttons stand 360 apart and are 340 wide, which leaves 20 between them.
    PopupRows::AddButton(terms, "AgreeButton", "同意する", {0.5f, 0}, {180, 120}, {340, 120},
                         PopupFrame::AgreeColor, popup, &ServiceTermsPopup::Agree);
    PopupRows::AddButton(terms, "DeclineButton", "同意しない", {0.5f, 0}, {-180, 120}, {340, 120},
                         PopupFrame::DeclineColor, popup, &ServiceTermsPopup::AskDecline);

    auto declined = UiFactory::CreateStretched("Declined", panel);
    UiFactory::AddText(UiFactory::Create("TermsDeclinedMessage", declined, {0.5f, 0.5f}, {0, 140}, {780, 360}),
                       "利用規約に同意いただけない場合、ゲームを始めることはできません。\n"
                       "タイトルに戻っても、もう一度「はじめる」から同意できます。",
                       36);
    PopupRows::AddButton(declined, "TermsReadAgainButton", "もう一度読む", {0.5f, 0}, {180, 120}, {340, 120},
                         PopupFrame::AgreeColor, popup, &ServiceTermsPopup::ReadAgain);
    PopupRows::AddButton(declined, "TermsDeclineConfirmButton", "タイトルへ", {0.5f, 0}, {-180, 120},
                         {340, 120}, PopupFrame::DeclineColor, popup, &ServiceTermsPopup::Decline);
    popup->_terms = terms;
    popup->_declined = declined;
    // Comes after both references are set; ShowPart skips unbound parts, and the two would
    // otherwise lie on top of each other.
    popup->ShowPart();
}

} // namespace Tessel
