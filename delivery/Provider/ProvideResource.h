#pragma once

#include <string>
#include <vector>

namespace Courier
{

// A record of the resource provider: a loaded path, the source alias it came from (empty for
// built-in resources) and the scenes bound to it. The empty scene name stands for "no scene":
// loads without a scene bind it, and only UnLoadResource removes it.
class ProvideResource
{
public:
    ProvideResource(std::string bindSceneName, std::string path, std::string rootAlias = {})
        : _bindSceneNames{std::move(bindSceneName)}, _path(std::move(path)), _rootAlias(std::move(rootAlias))
    {
    }
    virtual ~ProvideResource() = default;

    // Releases what the record holds.
    virtual void UnLoad() {}

    const std::string& Path() const { return _path; }
    const std::string& RootAlias() const { return _rootAlias; }
    bool IsBuildIn() const { return _rootAlias.empty(); }

    // Appends the name (also when it is there already).
    void AddBindScene(const std::string& name) { _bindSceneNames.push_back(name); }
    // Removes every entry equal to the name.
    void RemoveBindScene(const std::string& name) { std::erase(_bindSceneNames, name); }
    bool IsUseScene(const std::string& name) const;
    bool IsUseAnyScene() const { return !_bindSceneNames.empty(); }
    const std::vector<std::string>& BindSceneNames() const { return _bindSceneNames; }

private:
    std::vector<std::string> _bindSceneNames;
    std::string _path;
    std::string _rootAlias;
};

} // namespace Courier
