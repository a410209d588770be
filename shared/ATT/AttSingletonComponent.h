#pragma once

#include "shared/Utility/SingletonComponent.h"

#include "engine/Assets/Prefab.h"
#include "engine/Assets/Resources.h"
#include "engine/Scenes/GameObject.h"

#include <memory>

namespace ATT
{

// The consent library's component singleton: the first T among the loaded scene objects, or,
// when there is none, a copy of T's template (T::TemplatePath in the built-in resources). The
// instance's object survives scene loads; any other T destroys its object when it wakes.
// Main thread only.
template <typename T> class AttSingletonComponent : public Shared::Utility::SingletonComponent<T>
{
    using Base = Shared::Utility::SingletonComponent<T>;

public:
    static std::shared_ptr<T> I()
    {
        if (auto instance = Base::I())
        {
            return instance;
        }
        auto prefab = Engine::Resources::Load<Engine::Prefab>(T::TemplatePath);
        if (!prefab)
        {
            return nullptr;
        }
        auto copy = prefab->Instantiate();
        auto instance = copy->template GetComponent<T>();
        return instance ? Base::I() : nullptr;
    }

protected:
    void Awake() override
    {
        Base::Awake();
        if (this->IsInstance())
        {
            Engine::DontDestroyOnLoad(*this);
        }
    }
};

} // namespace ATT
