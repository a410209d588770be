#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/Streams/Subject.h"

namespace Tessel
{

// The service-terms popup ("Prefab/UI/Popup/ServiceTermsPopup"): "TermsReadButton" opens the
// terms' text (TermsTextPopup), "AgreeButton" agrees and "DeclineButton" asks again: the
// popup then says that the game cannot start without agreeing ("TermsDeclinedMessage") and
// offers to read again ("TermsReadAgainButton", back to the terms) or to go back to the title
// ("TermsDeclineConfirmButton"). Agreeing records the agreement in the player's data and emits
// OnAgree; agreeing and declining close the popup. Main thread only.
class ServiceTermsPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/ServiceTermsPopup";

    Engine::Observable<Engine::Unit> OnAgree() const { return _onAgree; }

    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    void Agree();
    // Closes without agreeing.
    void Decline();
    // The decline button: says what declining means, with the way back.
    void AskDecline();
    void ReadAgain();
    void ReadTerms();
    bool IsAskingDecline() const { return _isAskingDecline; }

protected:
    void Awake() override;

private:
    void ShowPart();

    Engine::Subject<Engine::Unit> _onAgree;
    bool _isAskingDecline = false;
    Engine::Ref<Engine::GameObject> _terms;
    Engine::Ref<Engine::GameObject> _declined;
};

} // namespace Tessel
