#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class GameObject;
class SceneManager;

namespace detail
{
struct SceneData;
}

// A handle to a scene: copyable, compared by identity. A default handle names no scene. A
// handle stays readable after its scene was unloaded (name, path, build index) but is then
// no longer valid or loaded.
class Scene
{
public:
    Scene() = default;
    explicit Scene(std::shared_ptr<detail::SceneData> data) : _data(std::move(data)) {}

    // True from the start of its load until it is unloaded.
    bool IsValid() const;
    bool IsLoaded() const;
    const std::string& Name() const;
    // The path it was registered under ("" for created scenes).
    const std::string& Path() const;
    // Its index in the build list, or -1 for a scene that is not in it.
    int BuildIndex() const;
    std::vector<std::shared_ptr<GameObject>> GetRootGameObjects() const;
    std::size_t RootCount() const;

    bool operator==(const Scene& other) const { return _data == other._data; }

private:
    friend class SceneManager;
    const std::shared_ptr<detail::SceneData>& Data() const { return _data; }

    std::shared_ptr<detail::SceneData> _data;
};

} // namespace Engine
