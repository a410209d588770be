#pragma once

#include "engine/Streams/Disposable.h"
#include "engine/Core/TypeId.h"

#include <memory>
#include <string>

namespace Engine
{

// Base of everything the engine owns: game objects, components and loaded assets. Objects
// are always held by std::shared_ptr (the engine makes them); code that must notice their
// destruction holds a Ref. A destroyed object answers IsDestroyed() and has ended every
// subscription tied to it with AddDisposable. Main thread only.
class Object : public std::enable_shared_from_this<Object>
{
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    bool IsDestroyed() const { return _destroyed; }
    // The object's own (most derived) type.
    TypeId GetTypeId() const { return TypeId(typeid(*this)); }

    // Ends the disposable when this object is destroyed (at once when it already is).
    void AddDisposable(Disposable disposable);

protected:
    Object() = default;
    explicit Object(std::string name) : _name(std::move(name)) {}

    // Marks the object destroyed and ends what was tied to it.
    void MarkDestroyed();
    // What Destroy does: an object outside the scenes (an asset) goes at once; game objects
    // and components wait for the end of the frame.
    virtual void ScheduleDestroy() { MarkDestroyed(); }

private:
    friend void Destroy(Object& object);

    std::string _name;
    bool _destroyed = false;
    CompositeDisposable _owned;
};

// Destroys the object. Game objects and components go in the SceneChange phase of the
// current frame (their OnDestroy runs then); until then they keep working. Destroying an
// object twice does nothing.
void Destroy(Object& object);

template <typename T> void Destroy(const std::shared_ptr<T>& object)
{
    if (object)
    {
        Destroy(static_cast<Object&>(*object));
    }
}

// Ties the disposable to the object's life and hands it back.
inline Disposable AddTo(Disposable disposable, Object& owner)
{
    owner.AddDisposable(disposable);
    return disposable;
}

} // namespace Engine
