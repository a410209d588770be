/*
 * Passes consent texts and show requests on to the popup manager and publishes the authorisation
 * answer to subscribers.
 */
#include "shared/ATT/AttManager.h"

#include "shared/ATT/AttPopupManager.h"

#include "engine/Log/Log.h"

namespace ATT
{

void AttManager::SetMasterData(const AttMasterData& data)
{
    // Kept even when no popup manager exists yet; ShowAttPopup's log line depends on it.
    attMasterData = data;
    if (auto popups = AttPopupManager::I())
    {
        popups->SetMasterData(data);
    }
}

void AttManager::ShowAttPopup()
{
    Engine::Log::Info(attMasterData ? "【ATT】 ShowAttPopup" : "【ATT】 Not set master data.");
}

void AttManager::ShowAttPopupPrePermission()
{
    AttPopupManager::I()->ShowPopupPrePermission();
}

void AttManager::ShowAttPopupAlert()
{
    AttPopupManager::I()->ShowPopupAlert();
}

void AttManager::OnRequestAuthorizationFinished(const std::string& status)
{
    Engine::Log::Info("【ATT】 AttRequest CallBack:" + status);
    // An unknown status throws here, before the stored status changes or anything is emitted.
    _attStatus = ParseAttStatus(status);
    // The flag is true for AUTHORIZED alone.
    _attPopupSubject.OnNext(AttStatusDto(_attStatus, _attStatus == AttStatus::AUTHORIZED));
}

void AttManager::OnApplicationPause(bool pauseStatus)
{
    if (!pauseStatus && _isOpenTrackingSettings)
    {
        Engine::Log::Info("ATT resume pauseStatus:False");
        _isOpenTrackingSettings = false;
    }
}

} // namespace ATT
