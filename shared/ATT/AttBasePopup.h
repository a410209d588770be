#pragma once

#include "shared/ATT/AttAnimator.h"
#include "shared/ATT/AttMasterData.h"

#include "engine/Streams/Subject.h"
#include "engine/UI/Button.h"

#include <functional>
#include <memory>
#include <string>

namespace ATT
{

// Base of the consent popups: an accept button and an optional close button, whose clicks
// emit true on their streams, and the "Show" and "Hide" routines (play the state, wait a frame
// and then for the animation, call back). The buttons are set before the popup wakes.
class AttBasePopup : public AttAnimator
{
public:
    std::shared_ptr<Engine::Button> acceptButton;
    std::shared_ptr<Engine::Button> closeButton;

    Engine::Observable<bool> AcceptButtonAsObservable() const { return _acceptButtonSubject; }
    Engine::Observable<bool> CloseButtonAsObservable() const { return _closeButtonSubject; }

    void Show(std::function<void()> showCB = {});
    void Hide(std::function<void()> hideCB = {});

    // Writes the popup's texts.
    virtual void Init(const AttMasterData& attMasterData) = 0;

protected:
    void Awake() override;
    void Start() override {}

private:
    std::string _showStateName = "Show";
    std::string _hideStateName = "Hide";
    Engine::Subject<bool> _acceptButtonSubject;
    Engine::Subject<bool> _closeButtonSubject;
};

} // namespace ATT
