#pragma once

#include "engine/Scenes/Object.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Engine
{

// A reference to an engine object that reads as empty once the object is destroyed, the
// way game code expects a destroyed object to equal null. It does not keep the object
// alive. T may also be an interface implemented by an engine object.
template <typename T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const std::shared_ptr<U>& object) : _object(object) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _object(other.Get()) {}

    // The object, or empty when it was destroyed or released.
    std::shared_ptr<T> Get() const
    {
        auto object = _object.lock();
        return object && !IsDestroyedObject(*object) ? object : nullptr;
    }
    explicit operator bool() const { return static_cast<bool>(Get()); }

    // Throws std::logic_error when the reference is empty.
    T* operator->() const { return &operator*(); }
    T& operator*() const
    {
        auto object = Get();
        if (!object)
        {
            throw std::logic_error("Ref: the " + TypeId::Of<T>().Name() + " was destroyed or never set");
        }
        return *object;
    }

    void Reset() { _object.reset(); }

    // Two references are equal when they read as the same object (two empty ones are equal).
    template <typename U> bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return !Get(); }

private:
    static bool IsDestroyedObject(const T& object)
    {
        if constexpr (std::is_base_of_v<Object, T>)
        {
            return object.IsDestroyed();
        }
        else
        {
            auto* engineObject = dynamic_cast<const Object*>(&object);
            return engineObject && engineObject->IsDestroyed();
        }
    }

    std::weak_ptr<T> _object;
};

} // namespace Engine
