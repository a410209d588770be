/*
 * Turns the Update phase into a stream by giving each subscriber its own frame hook, whose
 * Disposable becomes the subscription's upstream.
 */
#include "engine/Streams/EveryUpdate.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Log/Log.h"

namespace Engine
{

Observable<long> EveryUpdate()
{
    return Observable<long>(
        [](const Observer<long>& observer)
        {
            // The loop is looked up at Subscribe, not when EveryUpdate is called.
            return FrameLoop::Current().AddHook(FramePhase::Update,
                                                [observer]
                                                {
                                                    try
                                                    {
                                                        observer.OnNext(Time::FrameCount());
                                                    }
                                                    catch (...)
                                                    {
                                                        // A throw leaves the observer unstopped, so once it
                                                        // is logged here the next frame's call emits again.
                                                        Log::Exception(std::current_exception());
                                                    }
                                                });
        });
}

} // namespace Engine
