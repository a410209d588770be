/*
 * Drives a component from waking to destruction and owns its running routines. Wake, SetEnabled
 * and DestroyNow all go through RefreshLive, which compares the combined state with _isLive and
 * calls OnEnable or OnDisable on a change. The owning object calls it too when its place in the
 * hierarchy or its active state changes.
 */
#include "engine/Scenes/Component.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/detail/ComponentRunner.h"
#include "engine/Core/detail/GuardedCall.h"
#include "engine/Scenes/detail/SceneWorld.h"

#include <algorithm>

namespace Engine
{

Component::~Component()
{
    if (_runner)
    {
        _runner->Unregister(*this);
    }
}

std::shared_ptr<Engine::GameObject> Component::GameObject() const
{
    return _gameObject.lock();
}

const std::string& Component::Name() const
{
    return _owner ? _owner->Name() : Object::Name();
}

void Component::SetName(std::string name)
{
    if (_owner)
    {
        _owner->SetName(std::move(name));
    }
    else
    {
        Object::SetName(std::move(name));
    }
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
    {
        return;
    }
    _enabled = enabled;
    RefreshLive();
}

Coroutine Component::StartCoroutine(Routine routine)
{
    // Also while being destroyed: a routine its stopping ones resume must not outlive it.
    if (IsDestroyed() || _destroying)
    {
        return {};
    }
    // Finished routines are swept out on the next start, so the list does not keep growing.
    std::erase_if(_routines, [](const RunningRoutine& running) { return running.routine->IsDone(); });
    auto id = ++_lastRoutineId;
    _routines.push_back(RunningRoutine{id, std::make_unique<Routine>(std::move(routine))});
    // Started once stored: its first step may already stop itself or its siblings.
    auto* started = _routines.back().routine.get();
    started->Start();
    return Coroutine(id);
}

void Component::StopCoroutine(const Coroutine& coroutine)
{
    auto found = std::find_if(_routines.begin(), _routines.end(),
                              [&](const RunningRoutine& running) { return running.id == coroutine.Id(); });
    if (found != _routines.end())
    {
        // Taken out before the erase, so the routine is destroyed at the end of the scope, when
        // the list is consistent again and its destructors may call back here.
        auto stopped = std::move(found->routine);
        _routines.erase(found);
    }
}

void Component::StopAllCoroutines()
{
    auto stopped = std::move(_routines);
    _routines.clear();
}

void Component::ScheduleDestroy()
{
    detail::SceneWorld::Current().ScheduleDestroy(shared_from_this());
}

void Component::Attach(Engine::GameObject& owner)
{
    _gameObject = owner.Self();
    _owner = &owner;
}

void Component::Wake()
{
    auto self = shared_from_this();
    // Set before Awake runs, so that an Awake which adds another component does not get this one
    // woken a second time.
    _awoken = true;
    detail::SceneWorld::Current().Runner().Register(*this);
    detail::GuardedCall([this] { Awake(); });
    RefreshLive();
}

void Component::RefreshLive()
{
    bool live = _awoken && !_destroying && _enabled && _owner && _owner->ActiveInHierarchy();
    if (live == _isLive)
    {
        return;
    }
    // Stored before the handler runs: an OnEnable that calls SetEnabled(false) then sees a real
    // change and gets its OnDisable.
    _isLive = live;
    if (_runner)
    {
        _runner->Refresh(*this);
    }
    if (live)
    {
        if (!_started)
        {
            _runner->QueueStart(std::static_pointer_cast<Component>(shared_from_this()));
        }
        detail::GuardedCall([this] { OnEnable(); });
    }
    else
    {
        detail::GuardedCall([this] { OnDisable(); });
    }
}

void Component::DestroyNow()
{
    if (IsDestroyed() || _destroying)
    {
        return;
    }
    auto self = shared_from_this();
    // Makes live false in RefreshLive, so a live component gets OnDisable before OnDestroy, and
    // stops a nested DestroyNow.
    _destroying = true;
    RefreshLive();
    if (_awoken)
    {
        detail::GuardedCall([this] { OnDestroy(); });
    }
    StopAllCoroutines();
    if (_runner)
    {
        _runner->Unregister(*this);
    }
    _owner = nullptr;
    MarkDestroyed();
}

} // namespace Engine
