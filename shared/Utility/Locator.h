#pragma once

#include "shared/Utility/Singleton.h"

#include "engine/Log/Log.h"
#include "engine/Core/TypeId.h"

#include <memory>
#include <type_traits>
#include <unordered_map>

namespace Shared::Utility
{

// The service locator: at most one object per type, registered and resolved under a type
// argument written out at the call (Register<IResourceProvider>(provider)). The key is that
// type argument, not the object's own type, so an object registered under an interface is
// not found under its class. Main thread only.
class Locator : public Singleton<Locator>
{
public:
    // Stores the object under T, replacing what T had.
    template <typename T> void Register(std::type_identity_t<std::shared_ptr<T>> instance)
    {
        _uniqueInstances.insert_or_assign(Engine::TypeId::Of<T>(),
                                          std::shared_ptr<void>(std::move(instance)));
    }

    // The object registered under T; empty, with the warning "Locator : <T> not found.", when
    // there is none.
    template <typename T> std::shared_ptr<T> Resolve() const
    {
        auto found = _uniqueInstances.find(Engine::TypeId::Of<T>());
        if (found == _uniqueInstances.end())
        {
            Engine::Log::Warning("Locator : " + Engine::TypeId::Of<T>().SimpleName() + " not found.");
            return nullptr;
        }
        // Stored under T from a std::shared_ptr<T>.
        return std::static_pointer_cast<T>(found->second);
    }

private:
    friend class Singleton<Locator>;
    Locator() = default;

    std::unordered_map<Engine::TypeId, std::shared_ptr<void>> _uniqueInstances;
};

} // namespace Shared::Utility
