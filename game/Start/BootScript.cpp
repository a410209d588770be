/*
 * Drives the start-up one action at a time by polling the live scene objects. Each Step looks
 * first at the scene reports, then at the terms popup, then at the message popup and last at the
 * title, and acts on the first that needs an answer. Once an outcome other than Running is set,
 * later Steps do nothing.
 */
#include "game/Start/BootScript.h"

#include "game/Popups/MessagePopup.h"
#include "game/Popups/ServiceTermsPopup.h"
#include "game/Scenes/ISceneStartReport.h"
#include "game/Title/TitleSceneStarter.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/FindObjects.h"

namespace Tessel
{

void BootScript::Step()
{
    if (_outcome != Outcome::Running)
    {
        return;
    }
    // The first report that is built or failed decides. Built content is tested before the
    // failure, so a report showing both counts as Completed.
    for (const auto& report : Engine::FindObjectsByType<ISceneStartReport>())
    {
        if (report->IsContentBuilt())
        {
            _outcome = Outcome::Completed;
            return;
        }
        if (report->Failure())
        {
            Fail(Engine::DescribeException(report->Failure()));
            return;
        }
    }
    // A closed popup can still be found for a while, so it is skipped and not answered twice.
    if (auto terms = Engine::FindFirstObjectByType<ServiceTermsPopup>(); terms && !terms->IsClosed())
    {
        if (_agreeTerms)
        {
            terms->Agree();
        }
        else
        {
            // Remembered because the popup is gone by the time the title is ready again.
            _refusedTerms = true;
            terms->Decline();
        }
        return;
    }
    auto title = Engine::FindFirstObjectByType<TitleSceneStarter>();
    auto popup = Engine::FindFirstObjectByType<MessagePopup>();
    if (popup && !popup->IsClosed())
    {
        // Notices are acknowledged as a player would; an error or maintenance ends the boot.
        const auto kind = popup->PopupKind();
        // Other kinds, Kind::Notice among them, end the boot with "title: message" as the failure.
        if (kind == MessagePopup::Kind::Download || kind == MessagePopup::Kind::Version)
        {
            popup->Press();
            return;
        }
        Fail(popup->Title() + ": " + popup->Message());
        return;
    }
    // Reached only with no open popup. After a refusal the ready title is the end of the run, so
    // start is not pressed.
    if (title && title->CurrentStep() == TitleSceneStarter::Step::Ready)
    {
        if (_refusedTerms)
        {
            _outcome = Outcome::TermsRefused;
            return;
        }
        title->PressStart();
    }
}

void BootScript::Fail(std::string message)
{
    _outcome = Outcome::Failed;
    _failureMessage = std::move(message);
}

} // namespace Tessel
