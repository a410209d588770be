#include "engine/Scenes/Scene.h"

#include "engine/Scenes/detail/SceneData.h"

namespace Engine
{

namespace
{
const std::string noName;
}

bool Scene::IsValid() const
{
    return _data && !_data->isUnloaded;
}
bool Scene::IsLoaded() const
{
    return _data && _data->isLoaded;
}
const std::string& Scene::Name() const
{
    return _data ? _data->name : noName;
}
const std::string& Scene::Path() const
{
    return _data ? _data->path : noName;
}
int Scene::BuildIndex() const
{
    return _data ? _data->buildIndex : -1;
}

std::vector<std::shared_ptr<GameObject>> Scene::GetRootGameObjects() const
{
    return _data ? _data->Roots() : std::vector<std::shared_ptr<GameObject>>{};
}

std::size_t Scene::RootCount() const
{
    return _data ? _data->RootCount() : 0;
}

} // namespace Engine
