/*
 * Fills the text fields of the three consent popups from the master data. Each Init hands its
 * strings to Write, which passes over a field that is not set. The pre-permission popup and the
 * alert send their app text through SetAppText instead, so that an empty one takes its container
 * off the popup.
 */
#include "shared/ATT/AttPopups.h"

namespace ATT
{

namespace
{
void Write(const std::shared_ptr<Engine::Text>& field, const std::string& text)
{
    if (field)
    {
        field->SetText(text);
    }
}
} // namespace

void SetAppText(const std::shared_ptr<Engine::GameObject>& appBase,
                const std::shared_ptr<Engine::Text>& appText, const std::string& text)
{
    if (text.empty())
    {
        // The label keeps its earlier string here, since deactivating the container is enough to
        // hide it.
        if (appBase)
        {
            appBase->SetActive(false);
        }
        return;
    }
    Write(appText, text);
}

void AttPopupPrePermission::Init(const AttMasterData& data)
{
    Write(titleText, data.popupPrePermissionTitleText);
    Write(announceText, data.popupPrePermissionAnnounceText);
    Write(systemText, data.popupPrePermissionSystemText);
    Write(disapprovalText, data.popupPrePermissionDisapprovalText);
    Write(approvalText, data.popupPrePermissionApprovalText);
    SetAppText(appBase, appText, data.popupPrePermissionAppText);
    // This popup's button takes the general popupAcceptText, while the alert and the for-denied
    // popup have accept texts of their own.
    Write(acceptText, data.popupAcceptText);
}

void AttPopupAlert::Init(const AttMasterData& data)
{
    Write(titleText, data.popupAlertTitleText);
    Write(announceText, data.popupAlertAnnounceText);
    SetAppText(appBase, appText, data.popupAlertAppText);
    Write(acceptText, data.popupAlertAcceptText);
    Write(closeText, data.popupAlertCloseText);
}

void AttPopupForDenied::Init(const AttMasterData& data)
{
    Write(titleText, data.popupForDeniedTitleText);
    Write(announceText, data.popupForDeniedAnnounceText);
    Write(acceptText, data.popupForDeniedAcceptText);
}

} // namespace ATT
