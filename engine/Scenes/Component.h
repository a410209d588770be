#pragma once

#include "engine/Tasks/Coroutine.h"
#include "engine/Scenes/Object.h"
#include "engine/Tasks/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

class GameObject;

namespace detail
{
class ComponentRunner;
class SceneWorld;
} // namespace detail

// Behaviour attached to a game object, made with GameObject::AddComponent<T>(args...). The
// frame loop calls the handlers below on the main thread; an exception a handler throws is
// logged and the frame goes on.
//   Awake      once, when the object is first active in a loaded scene. For a scene being
//              loaded it runs after the whole scene is built, object by object in creation
//              order, before any Start; for a component added later, inside AddComponent.
//   OnEnable   right after Awake, and whenever the component becomes active and enabled again.
//   Start      once, in the Update phase of the next frame after it became active and
//              enabled, before its first Update.
//   Update     every frame in the Update phase while active and enabled; LateUpdate likewise
//              in the LateUpdate phase.
//   OnDisable  when it stops being active and enabled, also just before OnDestroy.
//   OnDestroy  once, in the SceneChange phase of the frame it was destroyed in (with its
//              object, or alone), only when it had woken. Its routines and the disposables
//              tied to it end right after.
//   OnApplicationPause / OnApplicationQuit  while active and enabled; see Application.
// Inside a derived component `GameObject` names the accessor; write Engine::GameObject for
// the type.
class Component : public Object
{
public:
    ~Component() override;

    // The object this component is attached to; empty once both are gone.
    std::shared_ptr<Engine::GameObject> GameObject() const;
    // A component is named after its object.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _isLive; }

    // Starts the routine at once (it runs to its first wait) and keeps it until it ends, is
    // stopped, or this component is destroyed. A destroyed component (also one in the middle
    // of being destroyed) drops the routine without starting it and returns an empty handle.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class Engine::GameObject;
    friend class detail::ComponentRunner;
    friend class detail::SceneWorld;

    struct RunningRoutine
    {
        std::uint64_t id;
        std::unique_ptr<Routine> routine;
    };

    void ScheduleDestroy() override;
    void Attach(Engine::GameObject& owner);
    void Wake();
    // Calls OnEnable or OnDisable when being active and enabled has changed.
    void RefreshLive();
    void DestroyNow();

    std::weak_ptr<Engine::GameObject> _gameObject;
    Engine::GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _isLive = false;
    bool _started = false;
    bool _destroying = false;
    detail::ComponentRunner* _runner = nullptr;
    std::size_t _runnerIndex = 0;
    std::vector<RunningRoutine> _routines;
    std::uint64_t _lastRoutineId = 0;
};

} // namespace Engine
