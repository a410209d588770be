/*
 * Drives the consent popups on a shared canvas. Awake wires the buttons, and each click hides its
 * popup and continues from the hide callback: accepting the alert leads to the denied popup, while
 * the other paths switch the canvas off. The status stream emits false when the alert is closed
 * and true when the denied popup is accepted.
 */
#include "shared/ATT/AttPopupManager.h"

namespace ATT
{

void AttPopupManager::Awake()
{
    AttSingletonComponent<AttPopupManager>::Awake();
    // A component that is not the singleton instance wires nothing, so it doesn't react to clicks.
    if (!IsInstance())
    {
        return;
    }
    auto wire = [this](const std::shared_ptr<AttBasePopup>& popup, Engine::Observable<bool> clicks,
                       std::function<void()> action)
    {
        if (popup)
        {
            Engine::AddTo(clicks.Subscribe([action](bool) { action(); }), *this);
        }
    };
    // Checked outside wire too, because the stream argument dereferences the popup before wire
    // runs.
    if (popupPrePermission)
    {
        wire(popupPrePermission, popupPrePermission->AcceptButtonAsObservable(),
             [this] { popupPrePermission->Hide([this] { DeactivateCanvas(); }); });
    }
    if (popupAlert)
    {
        // The canvas stays on here, as the denied popup appears on it next.
        wire(popupAlert, popupAlert->AcceptButtonAsObservable(),
             [this] { popupAlert->Hide([this] { ShowPopupForDenied(); }); });
        wire(popupAlert, popupAlert->CloseButtonAsObservable(),
             [this]
             {
                 // Subscribers hear this before the hide animation starts, not after it.
                 _popupStatusSubject.OnNext(false);
                 popupAlert->Hide([this] { DeactivateCanvas(); });
             });
    }
    if (popupForDenied)
    {
        wire(popupForDenied, popupForDenied->AcceptButtonAsObservable(),
             [this]
             {
                 if (videoPlayer)
                 {
                     videoPlayer->StopOnUi();
                 }
                 _popupStatusSubject.OnNext(true);
                 popupForDenied->Hide([this] { DeactivateCanvas(); });
             });
    }
}

void AttPopupManager::SetMasterData(const AttMasterData& attMasterData)
{
    // The casts give the list one element type; popups that are not set are skipped.
    for (AttBasePopup* popup :
         {static_cast<AttBasePopup*>(popupPrePermission.get()), static_cast<AttBasePopup*>(popupAlert.get()),
          static_cast<AttBasePopup*>(popupForDenied.get())})
    {
        if (popup)
        {
            popup->Init(attMasterData);
        }
    }
}

void AttPopupManager::Show(AttPopupType type, AttBasePopup& popup)
{
    // The canvas and the popup's object are activated before the popup plays its state.
    if (canvasObject)
    {
        canvasObject->SetActive(true);
    }
    PopupSetActive(type);
    popup.Show();
}

void AttPopupManager::ShowPopupPrePermission()
{
    Show(AttPopupType::PREPERMISSION, *popupPrePermission);
}

void AttPopupManager::ShowPopupAlert()
{
    Show(AttPopupType::ALERT, *popupAlert);
}

void AttPopupManager::ShowPopupForDenied()
{
    Show(AttPopupType::DENIED, *popupForDenied);
    if (videoPlayer)
    {
        videoPlayer->PlayOnUi();
    }
}

void AttPopupManager::PopupSetActive(AttPopupType popupType)
{
    if (popupType != AttPopupType::PREPERMISSION && popupType != AttPopupType::ALERT &&
        popupType != AttPopupType::DENIED)
    {
        return;
    }
    // Needs all three popups set. One stays active: ALERT gives false, true, false in this order.
    popupPrePermission->GameObject()->SetActive(popupType == AttPopupType::PREPERMISSION);
    popupAlert->GameObject()->SetActive(popupType == AttPopupType::ALERT);
    popupForDenied->GameObject()->SetActive(popupType == AttPopupType::DENIED);
}

void AttPopupManager::DeactivateCanvas()
{
    // The popups keep their own active flags; the next Show sets them again.
    if (canvasObject)
    {
        canvasObject->SetActive(false);
    }
}

} // namespace ATT
