/*
 * Turns button clicks into stream events and plays the popup's show and hide states. Awake
 * connects whichever buttons are set; Show and Hide start the inherited PlayRoutine directly, so
 * PlayingName stays untouched.
 */
#include "shared/ATT/AttBasePopup.h"

namespace ATT
{

void AttBasePopup::Awake()
{
    AttAnimator::Awake();
    if (acceptButton)
    {
        // AddTo ties the subscription to this component.
        Engine::AddTo(acceptButton->OnClick().Subscribe([this](const Engine::Unit&)
                                                        { _acceptButtonSubject.OnNext(true); }),
                      *this);
    }
    if (closeButton)
    {
        Engine::AddTo(closeButton->OnClick().Subscribe([this](const Engine::Unit&)
                                                       { _closeButtonSubject.OnNext(true); }),
                      *this);
    }
}

void AttBasePopup::Show(std::function<void()> showCB)
{
    if (Anim())
    {
        StartCoroutine(PlayRoutine(_showStateName, 0, std::move(showCB)));
    }
    else if (showCB)
    {
        // Without an animator the callback runs at once, so steps chained to it still happen.
        showCB();
    }
}

void AttBasePopup::Hide(std::function<void()> hideCB)
{
    if (Anim())
    {
        StartCoroutine(PlayRoutine(_hideStateName, 0, std::move(hideCB)));
    }
    else if (hideCB)
    {
        hideCB();
    }
}

} // namespace ATT
