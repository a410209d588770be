#pragma once

#include "engine/Scenes/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

namespace detail
{
// Visits the components of every object active in the hierarchy of the loaded scenes:
// scenes in load order, objects in creation order, components in the order added. Stops
// when the visitor returns false.
void VisitActiveComponents(const std::function<bool(const std::shared_ptr<Component>&)>& visitor);
} // namespace detail

// The first component that is a T (T may be an interface) on an active object of the
// loaded scenes, in the order above; empty when there is none.
template <typename T> std::shared_ptr<T> FindFirstObjectByType()
{
    std::shared_ptr<T> found;
    detail::VisitActiveComponents(
        [&](const std::shared_ptr<Component>& component)
        {
            found = std::dynamic_pointer_cast<T>(component);
            return !found;
        });
    return found;
}

// Every such component, in the same order.
template <typename T> std::vector<std::shared_ptr<T>> FindObjectsByType()
{
    std::vector<std::shared_ptr<T>> found;
    detail::VisitActiveComponents(
        [&](const std::shared_ptr<Component>& component)
        {
            if (auto match = std::dynamic_pointer_cast<T>(component))
            {
                found.push_back(std::move(match));
            }
            return true;
        });
    return found;
}

} // namespace Engine
