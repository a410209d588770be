#pragma once

#include <string>
#include <vector>

namespace Shared::Utility::Resource::Provider::Core
{

// A cache entry of a resource provider: the full path it was loaded under and the names of
// the scenes it is bound to. The list starts with the scene given at the load; the empty
// name stands for "no scene" and is never removed by a scene unload, so such an entry lives
// until it is unloaded explicitly.
class ProvideResource
{
public:
    virtual ~ProvideResource() = default;

    // Releases the loaded resource.
    virtual void UnLoad() = 0;

    const std::string& Path() const { return _path; }
    bool IsBuildIn() const { return _isBuildIn; }

    void AddBindScene(const std::string& sceneName);
    // Removes the first entry equal to the name.
    void RemoveBindScene(const std::string& sceneName);
    bool IsUseScene(const std::string& sceneName) const;
    bool IsUseAnyScene() const { return !_bindSceneNames.empty(); }
    const std::vector<std::string>& BindSceneNames() const { return _bindSceneNames; }

protected:
    ProvideResource(std::string path, std::string bindSceneName, bool isBuildIn);

private:
    std::vector<std::string> _bindSceneNames;
    std::string _path;
    bool _isBuildIn;
};

} // namespace Shared::Utility::Resource::Provider::Core
