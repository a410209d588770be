/*
 * Builds copies of a template under an inactive root, which is activated only once the builder has
 * succeeded.
 */
#include "engine/Assets/Prefab.h"

namespace Engine
{

std::shared_ptr<GameObject> Prefab::Instantiate(const std::shared_ptr<GameObject>& parent) const
{
    auto root = GameObject::Create(Name(), parent);
    root->SetActive(false);
    try
    {
        // Calling an empty std::function would throw, so a template without a builder gives a bare
        // root.
        if (_builder)
        {
            _builder(root);
        }
    }
    catch (...)
    {
        // No half-built copy stays behind.
        Destroy(root);
        throw;
    }
    root->SetActive(true);
    return root;
}

} // namespace Engine
