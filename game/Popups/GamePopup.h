#pragma once

#include "shared/UI/IPopupOperate.h"

#include "engine/Scenes/Component.h"
#include "engine/Streams/Subject.h"

namespace Tessel
{

// Base of the game's popups: the root component of a popup template, which the popup layer
// closes (and destroys) when OnClose emits. Main thread only.
class GamePopup : public Engine::Component, public Shared::UI::IPopupOperate
{
public:
    Engine::Observable<Engine::Unit> OnClose() override { return _onClose; }
    bool IsClosed() const { return _isClosed; }

protected:
    // Emits the close once.
    void Close()
    {
        if (!_isClosed)
        {
            _isClosed = true;
            _onClose.OnNext(Engine::Unit{});
        }
    }

private:
    Engine::Subject<Engine::Unit> _onClose;
    bool _isClosed = false;
};

} // namespace Tessel
