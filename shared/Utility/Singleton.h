#pragma once

#include <memory>

namespace Shared::Utility
{

// One object of T per process, made with T's default constructor on first use. T derives
// from Singleton<T> (class Locator : public Singleton<Locator>) and may keep its constructor
// private, befriending Singleton<T>. Instance hands out shared ownership, so an object that
// Destroy let go of stays usable by whoever still holds it. Main thread only: creation on
// first use is not guarded against concurrent first calls.
template <typename T> class Singleton
{
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static std::shared_ptr<T> Instance()
    {
        if (!_instance)
        {
            _instance = std::shared_ptr<T>(new T());
        }
        return _instance;
    }

    static bool IsInit() { return static_cast<bool>(_instance); }

    // Lets go of the instance when this is it; the next Instance makes a new object.
    // Subclasses that own resources override it and call this last.
    virtual void Destroy()
    {
        if (_instance.get() == this)
        {
            _instance.reset();
        }
    }

protected:
    Singleton() = default;

private:
    static inline std::shared_ptr<T> _instance;
};

} // namespace Shared::Utility
