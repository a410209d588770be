#include "engine/Scenes/detail/SceneData.h"

#include "engine/Scenes/GameObject.h"

#include <algorithm>

namespace Engine::detail
{

namespace
{
// Closes the holes once they outnumber the entries still in use.
template <typename Entry, typename IsHole>
void CloseHoles(std::vector<Entry>& entries, std::size_t live, IsHole isHole)
{
    if (entries.size() - live > live)
    {
        std::erase_if(entries, isHole);
    }
}
} // namespace

void SceneData::AddRoot(const std::shared_ptr<GameObject>& root)
{
    root->_rootOrder = _nextRootOrder++;
    _roots.push_back(Root{root->_rootOrder, root});
    ++_liveRoots;
}

void SceneData::RemoveRoot(const GameObject& root)
{
    // Orders grow with every AddRoot and entries keep their order, so the list is sorted.
    auto it = std::lower_bound(_roots.begin(), _roots.end(), root._rootOrder,
                               [](const Root& entry, std::uint64_t order) { return entry.order < order; });
    if (it == _roots.end() || it->order != root._rootOrder || it->object.get() != &root)
    {
        return;
    }
    it->object.reset();
    --_liveRoots;
    CloseHoles(_roots, _liveRoots, [](const Root& entry) { return !entry.object; });
}

std::vector<std::shared_ptr<GameObject>> SceneData::Roots() const
{
    std::vector<std::shared_ptr<GameObject>> roots;
    roots.reserve(_liveRoots);
    for (const auto& entry : _roots)
    {
        if (entry.object)
        {
            roots.push_back(entry.object);
        }
    }
    return roots;
}

void SceneData::AddObject(GameObject& object)
{
    auto at =
        std::upper_bound(_objects.begin(), _objects.end(), object._serial,
                         [](std::uint64_t serial, const Listed& other) { return serial < other.serial; });
    _objects.insert(at, Listed{object._serial, &object});
    ++_liveObjects;
}

void SceneData::RemoveObject(GameObject& object)
{
    auto it =
        std::lower_bound(_objects.begin(), _objects.end(), object._serial,
                         [](const Listed& entry, std::uint64_t serial) { return entry.serial < serial; });
    if (it == _objects.end() || it->object != &object)
    {
        return;
    }
    it->object = nullptr;
    --_liveObjects;
    CloseHoles(_objects, _liveObjects, [](const Listed& entry) { return !entry.object; });
}

std::vector<GameObject*> SceneData::Objects() const
{
    std::vector<GameObject*> objects;
    objects.reserve(_liveObjects);
    VisitObjects(
        [&objects](GameObject& object)
        {
            objects.push_back(&object);
            return true;
        });
    return objects;
}

void SceneData::Clear()
{
    _roots.clear();
    _liveRoots = 0;
    _objects.clear();
    _liveObjects = 0;
}

} // namespace Engine::detail
