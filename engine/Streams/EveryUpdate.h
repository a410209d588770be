#pragma once

#include "engine/Streams/Observable.h"

namespace Engine
{

// Emits the frame count (Time::FrameCount) in the Update phase of every frame, from the
// first Update phase that begins after Subscribe (a subscription made inside an Update hook
// first hears the next frame). Never completes; disposing removes its hook. Runs on the main
// thread; subscribers are called in the order they subscribed, among the other Update hooks. An exception
// thrown by a subscriber is logged with Log::Exception and the stream keeps emitting.
Observable<long> EveryUpdate();

} // namespace Engine
