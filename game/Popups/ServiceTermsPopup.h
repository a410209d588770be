#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Streams/Subject.h"

namespace Tessel
{

// The service-terms popup ("Prefab/UI/Popup/ServiceTermsPopup"): the terms with an agree and a
// decline button. Agreeing records the agreement in the player's data and emits OnAgree;
// either button closes the popup. Main thread only.
class ServiceTermsPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/ServiceTermsPopup";

    Engine::Observable<Engine::Unit> OnAgree() const { return _onAgree; }

    void Agree();
    void Decline();

protected:
    void Awake() override;

private:
    Engine::Subject<Engine::Unit> _onAgree;
};

} // namespace Tessel
