#pragma once

#include <memory>

namespace Courier::Utility
{

// One instance of T per process, made with T's default constructor when first asked for (or
// asked for again after Destroy). Main thread only.
template <typename T> class Singleton
{
public:
    static T& Instance()
    {
        auto& slot = Slot();
        if (!slot)
        {
            slot.reset(new T());
        }
        return *slot;
    }

    // Runs OnDestroy and drops the instance.
    static void Destroy()
    {
        auto& slot = Slot();
        if (slot)
        {
            slot->OnDestroy();
            slot.reset();
        }
    }

    virtual ~Singleton() = default;

protected:
    Singleton() = default;
    virtual void OnDestroy() {}

private:
    static std::unique_ptr<T>& Slot()
    {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

} // namespace Courier::Utility
