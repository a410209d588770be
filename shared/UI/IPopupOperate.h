#pragma once

#include "engine/Core/Unit.h"
#include "engine/Streams/Observable.h"

namespace Shared::UI
{

// Implemented by the root component of every popup template: emits when the popup wants to
// close.
class IPopupOperate
{
public:
    virtual ~IPopupOperate() = default;
    virtual Engine::Observable<Engine::Unit> OnClose() = 0;
};

} // namespace Shared::UI
