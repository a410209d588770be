#pragma once

#include "shared/UI/IPopupOperate.h"
#include "shared/UI/IPopupProvider.h"
#include "shared/Utility/Locator.h"

#include "engine/Log/Log.h"

#include "engine/Scenes/Component.h"
#include "engine/Streams/Subject.h"

#include <exception>
#include <memory>
#include <string>

namespace Tessel
{

// Base of the game's popups: the root component of a popup template, which the popup layer
// closes (and destroys) when OnClose emits. Main thread only.
class GamePopup : public Engine::Component, public Shared::UI::IPopupOperate
{
public:
    Engine::Observable<Engine::Unit> OnClose() override { return _onClose; }
    bool IsClosed() const { return _isClosed; }

    // Opens the popup template through the locator's popup provider; empty, with the failure
    // logged, when it cannot be opened.
    template <typename T> static std::shared_ptr<T> Open(const std::string& templatePath)
    {
        std::shared_ptr<T> popup;
        try
        {
            if (auto provider = Shared::Utility::Locator::Instance()->Resolve<Shared::UI::IPopupProvider>())
            {
                popup = provider->Provide<T>(templatePath);
            }
        }
        catch (const std::exception& error)
        {
            Engine::Log::Error(error.what());
        }
        if (!popup)
        {
            Engine::Log::Error("Popup " + templatePath + " cannot be opened");
        }
        return popup;
    }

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
