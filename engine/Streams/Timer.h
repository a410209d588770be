#pragma once

#include "engine/Streams/Observable.h"
#include "engine/Core/Unit.h"

namespace Engine
{

// Emits Unit once the given seconds of scaled frame time have passed since Subscribe, then
// completes. Counted like Delay: a time scale of 0 pauses it; it fires in the frame's
// waiter step (after the Update hooks); zero or negative seconds fire inside Subscribe.
// Disposing before it fires cancels it.
Observable<Unit> Timer(double seconds);

} // namespace Engine
