#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Scenes/GameObject.h"

#include <functional>
#include <string>
#include <vector>

// Writes "<object>.<handler>" into a shared trace for every handler the engine calls, and
// runs optional actions from its Start and Update.
class TraceComponent : public Engine::Component
{
public:
    explicit TraceComponent(std::vector<std::string>* trace) : _trace(trace) {}

    std::function<void()> onStart;
    std::function<void()> onUpdate;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override
    {
        Record("Start");
        if (onStart)
        {
            onStart();
        }
    }
    void Update() override
    {
        Record("Update");
        if (onUpdate)
        {
            onUpdate();
        }
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const std::string& handler) { _trace->push_back(Name() + "." + handler); }
    std::vector<std::string>* _trace;
};

// Makes an object with a TraceComponent, under the parent when one is given.
inline std::shared_ptr<TraceComponent> MakeTraced(std::vector<std::string>* trace, const std::string& name,
                                                  const std::shared_ptr<Engine::GameObject>& parent = nullptr)
{
    return Engine::GameObject::Create(name, parent)->AddComponent<TraceComponent>(trace);
}
