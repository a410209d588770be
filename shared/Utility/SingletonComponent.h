#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Scenes/FindObjects.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"

#include <memory>

namespace Shared::Utility
{

// Base of a component that must exist once among the loaded scene objects: T derives from
// SingletonComponent<T>. The first T the scene search finds is the instance; any other T
// destroys its whole object when it wakes. A T that overrides Awake calls this Awake first.
// Main thread only.
template <typename T> class SingletonComponent : public Engine::Component
{
public:
    // The cached instance; when it is missing or destroyed, the first T on an active object
    // of the loaded scenes (empty when there is none).
    static std::shared_ptr<T> I()
    {
        auto instance = _instance.Get();
        if (!instance)
        {
            instance = Engine::FindFirstObjectByType<T>();
            _instance = instance;
        }
        return instance;
    }

protected:
    SingletonComponent() = default;

    void Awake() override
    {
        if (!IsInstance())
        {
            Engine::Destroy(GameObject());
        }
    }

    bool IsInstance() const { return I().get() == static_cast<const T*>(this); }

private:
    static inline Engine::Ref<T> _instance;
};

} // namespace Shared::Utility
