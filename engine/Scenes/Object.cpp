/*
 * Ends an object's life once and disposes what was tied to it.
 */
#include "engine/Scenes/Object.h"

namespace Engine
{

Object::~Object() = default;

void Object::AddDisposable(Disposable disposable)
{
    _owned.Add(std::move(disposable));
}

void Object::MarkDestroyed()
{
    if (_destroyed)
    {
        return;
    }
    // Set first, so a disposable that comes back here returns early.
    _destroyed = true;
    _owned.Dispose();
}

void Destroy(Object& object)
{
    if (!object.IsDestroyed())
    {
        object.ScheduleDestroy();
    }
}

} // namespace Engine
