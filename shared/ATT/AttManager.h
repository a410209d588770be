#pragma once

#include "shared/ATT/AttMasterData.h"
#include "shared/ATT/AttSingletonComponent.h"
#include "shared/ATT/AttStatus.h"

#include "engine/Streams/Subject.h"

#include <optional>
#include <string>

namespace ATT
{

// Holds the consent texts, forwards the operating system's answer as a status stream and
// reaches the popups through AttPopupManager. This platform's operating-system side is inert:
// the request does nothing and the status is always authorised. The template
// "Prefabs/AttManager" makes it when none is loaded. Main thread only; the status stream
// emits inside OnRequestAuthorizationFinished.
class AttManager : public AttSingletonComponent<AttManager>
{
public:
    static constexpr const char* TemplatePath = "Prefabs/AttManager";

    Engine::Observable<AttStatusDto> AttPopupAsObservable() const { return _attPopupSubject; }

    void SetMasterData(const AttMasterData& attMasterData);
    void ShowAttPopup();
    void ShowAttPopupPrePermission();
    void ShowAttPopupAlert();
    // The answer as a status name; throws std::invalid_argument for another text.
    void OnRequestAuthorizationFinished(const std::string& status);
    void OnAttRequest() {}
    void OpenTrackingSettings() {}
    AttStatus GetAttStatus() const { return AttStatus::AUTHORIZED; }
    std::string GetIdfa() const { return {}; }
    int GetIosVersion() const { return 0; }

protected:
    void OnApplicationPause(bool pauseStatus) override;

private:
    std::optional<AttMasterData> attMasterData;
    AttStatus _attStatus = AttStatus::AUTHORIZED;
    bool _isOpenTrackingSettings = false;
    Engine::Subject<AttStatusDto> _attPopupSubject;
};

} // namespace ATT
