#pragma once

#include "shared/ATT/AttMasterData.h"
#include "shared/ATT/AttPopups.h"
#include "shared/ATT/AttSingletonComponent.h"
#include "shared/ATT/AttVideoPlayer.h"

#include "engine/Streams/Subject.h"

#include <memory>

namespace ATT
{

// Shows the three consent popups on the popup canvas (its child object canvasObject, active
// only while a popup is shown) and wires their buttons:
//   pre-permission accept  hide, then deactivate the canvas;
//   alert accept           hide, then show the for-denied popup;
//   alert close            false on popupStatusAsObservable at once, hide, then deactivate;
//   for-denied accept      stop the video, true at once, hide, then deactivate.
// The template "Prefabs/AttPopupCanvas" makes it when none is loaded. Main thread only.
class AttPopupManager : public AttSingletonComponent<AttPopupManager>
{
public:
    static constexpr const char* TemplatePath = "Prefabs/AttPopupCanvas";

    enum class AttPopupType
    {
        PREPERMISSION = 0,
        ALERT = 1,
        DENIED = 2,
    };

    std::shared_ptr<Engine::GameObject> canvasObject;
    std::shared_ptr<AttPopupPrePermission> popupPrePermission;
    std::shared_ptr<AttPopupAlert> popupAlert;
    std::shared_ptr<AttPopupForDenied> popupForDenied;
    std::shared_ptr<AttVideoPlayer> videoPlayer;

    Engine::Observable<bool> popupStatusAsObservable() const { return _popupStatusSubject; }

    void SetMasterData(const AttMasterData& attMasterData);
    void ShowPopupPrePermission();
    void ShowPopupAlert();
    void ShowPopupForDenied();
    // Activates exactly the popup of the type; another value changes nothing.
    void PopupSetActive(AttPopupType popupType);

protected:
    void Awake() override;

private:
    void Show(AttPopupType type, AttBasePopup& popup);
    void DeactivateCanvas();

    Engine::Subject<bool> _popupStatusSubject;
};

} // namespace ATT
