#include "game/Popups/ServiceTermsPopup.h"

#include "services/Player/PlayerInfoService.h"

namespace Tessel
{

void ServiceTermsPopup::Awake()
{
    AddTo(Engine::Disposable([subject = _onAgree] { subject.Dispose(); }), *this);
}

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

} // namespace Tessel
