#pragma once

#include "app/IApplicationStartBehavior.h"
#include "app/Singleton.h"
#include "app/detail/ShareReplayRun.h"

#include "engine/Streams/BehaviorSubject.h"
#include "engine/Streams/Observable.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace ZQ::SceneLoom
{

// Runs the application's start-up phases, launch and initialise, once per process however
// many scenes ask and in whatever order, with the work supplied by TBehavior. Every scene
// asks for a phase when it starts and subscribes at once.
//
// A phase stream is cold and shared: the behaviour's routine starts with the first
// subscriber, its statuses and end are replayed to every subscriber (also to one arriving
// after the end), and it is cancelled when the last subscriber leaves; a cancelled run's
// statuses go with it, so the next subscriber hears only the new run. An exception from a
// step fails the phase; a routine that ends without completing leaves the phase open. The
// phase's completion flag is set before any subscriber hears the completion. Initialize
// runs launch first when it has not completed when its run starts: the statuses of both flow through the one
// stream, and a failed launch fails it without starting the initialise routine. A failed
// phase keeps its stream, so later callers get the same failure until the matching
// ReadyReBoot. The ready stream holds "both phases completed".
//
// Main thread only; routines are advanced by the frame loop. The starter logs nothing.
template <typename TBehavior>
class ApplicationStarter final : public Singleton<ApplicationStarter<TBehavior>>,
                                 public std::enable_shared_from_this<ApplicationStarter<TBehavior>>
{
    static_assert(std::is_base_of_v<IApplicationStartBehavior, TBehavior> &&
                      std::is_default_constructible_v<TBehavior>,
                  "ApplicationStarter: TBehavior is a default-constructible IApplicationStartBehavior");

public:
    using StatusStream = Engine::Observable<StartStatus>;

    bool IsCompletedLaunch() const { return _isCompletedLaunch; }
    bool IsCompletedInitialize() const { return _isCompletedInitialize; }

    // Emits true once both phases have completed; all subscribers of one returned stream
    // share one subscription to the ready stream current at the time of the call.
    Engine::Observable<bool> OnReady() const
    {
        return _onReadyStream.Where([](const bool& ready) { return ready; }).Share();
    }
    bool IsReady() const { return _onReadyStream.Value(); }

    StatusStream Launch()
    {
        if (_isCompletedLaunch)
        {
            return StatusStream::Empty();
        }
        if (!_launchObservable)
        {
            _launchObservable = PhaseStream(&IApplicationStartBehavior::DoLaunch,
                                            CompletionAction(&ApplicationStarter::SetIsCompletedLaunch));
        }
        return *_launchObservable;
    }

    StatusStream Initialize()
    {
        if (_isCompletedInitialize)
        {
            return StatusStream::Empty();
        }
        if (_initializeObservable)
        {
            return *_initializeObservable;
        }
        auto initialize = PhaseStream(&IApplicationStartBehavior::DoInitialize, {});
        // Decided when a run starts: a run restarted after launch has completed hears no launch.
        auto source = StatusStream(
            [weak = this->weak_from_this(), initialize](const Engine::Observer<StartStatus>& observer)
            {
                auto self = weak.lock();
                if (!self || self->_isCompletedLaunch)
                {
                    return initialize.Subscribe(observer);
                }
                return self->Launch()
                    .DoOnCompleted(self->CompletionAction(&ApplicationStarter::SetIsCompletedLaunch))
                    .Concat(initialize)
                    .Subscribe(observer);
            });
        _initializeObservable = detail::ShareReplayRun(
            source.DoOnCompleted(CompletionAction(&ApplicationStarter::SetIsCompletedInitialize)));
        return *_initializeObservable;
    }

    // Clears both flags (the ready stream hears nothing of it), replaces the ready stream and
    // asks for the launch stream; the cached phase streams stay.
    void ReBoot()
    {
        _isCompletedLaunch = false;
        _isCompletedInitialize = false;
        ResetReadyStream();
        (void)Launch();
    }

    // The next Launch runs the launch routine again.
    void ReadyReBootLaunch()
    {
        _isCompletedLaunch = false;
        _launchObservable.reset();
        ResetReadyStream();
    }

    // The next Initialize runs the initialise routine again (launch is not repeated).
    void ReadyReBootInitialize()
    {
        _isCompletedInitialize = false;
        _initializeObservable.reset();
        ResetReadyStream();
    }

private:
    friend Singleton<ApplicationStarter>;
    using Phase = Engine::Routine (IApplicationStartBehavior::*)(Engine::Observer<StartStatus>);

    ApplicationStarter() = default;

    void SetIsCompletedLaunch(bool value)
    {
        _isCompletedLaunch = value;
        _onReadyStream.OnNext(value && _isCompletedInitialize);
    }
    void SetIsCompletedInitialize(bool value)
    {
        _isCompletedInitialize = value;
        _onReadyStream.OnNext(value && _isCompletedLaunch);
    }

    void ResetReadyStream()
    {
        _onReadyStream.Dispose();
        _onReadyStream = Engine::BehaviorSubject<bool>(false);
    }

    // Sets a completion flag of this starter, when it still exists.
    std::function<void()> CompletionAction(void (ApplicationStarter::*setter)(bool))
    {
        return [weak = this->weak_from_this(), setter]
        {
            if (auto self = weak.lock())
            {
                ((*self).*setter)(true);
            }
        };
    }

    // The replayed, shared stream of one run of the phase's routine; onCompleted runs once,
    // before the subscribers hear the completion.
    StatusStream PhaseStream(Phase phase, std::function<void()> onCompleted)
    {
        auto behavior = _behavior;
        return detail::ShareReplayRun(
            StatusStream::FromRoutine(
                [behavior, phase](Engine::Observer<StartStatus> observer)
                { return KeepingBehavior(behavior, ((*behavior).*phase)(std::move(observer))); })
                .DoOnCompleted(std::move(onCompleted)));
    }

    // Runs the routine, keeping the behaviour it belongs to alive while it runs.
    static Engine::Routine
    KeepingBehavior([[maybe_unused]] std::shared_ptr<IApplicationStartBehavior> behavior,
                    Engine::Routine routine)
    {
        co_await routine;
    }

    bool _isCompletedLaunch = false;
    bool _isCompletedInitialize = false;
    Engine::BehaviorSubject<bool> _onReadyStream{false};
    std::shared_ptr<IApplicationStartBehavior> _behavior = std::make_shared<TBehavior>();
    std::optional<StatusStream> _launchObservable;
    std::optional<StatusStream> _initializeObservable;
};

} // namespace ZQ::SceneLoom
