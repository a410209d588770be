#pragma once

#include "shared/Utility/SingletonComponent.h"

namespace Shared::Utility
{

// A SingletonComponent that can keep its surviving instance alive across scene loads: with
// isDontDestroy, the instance moves its object (a root object) to the scene that is never
// unloaded when it wakes. Main thread only.
template <typename T> class ZQSingletonComponent : public SingletonComponent<T>
{
protected:
    explicit ZQSingletonComponent(bool isDontDestroy = false) : _isDontDestroy(isDontDestroy) {}

    void Awake() override
    {
        SingletonComponent<T>::Awake();
        if (_isDontDestroy && this->IsInstance())
        {
            Engine::DontDestroyOnLoad(*this);
        }
    }

private:
    bool _isDontDestroy;
};

} // namespace Shared::Utility
