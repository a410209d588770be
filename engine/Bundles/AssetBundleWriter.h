#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

// Writes the archive of an asset bundle (see AssetBundle): objects by name and type, the scene
// names of a scene bundle, and the index. The same objects in the same order give the same
// bytes: entries carry a fixed time and no extra fields.
class AssetBundleWriter
{
public:
    // name is lower-cased; subObjects name other objects of the bundle that load with it.
    void AddObject(std::string name, std::string typeName, std::vector<std::uint8_t> bytes,
                   std::vector<std::string> subObjects = {});
    void AddScene(std::string sceneName);

    // The archive's bytes. Throws std::runtime_error with libzip's reason when it cannot be written.
    std::vector<std::uint8_t> Write() const;

private:
    struct Object
    {
        std::string name;
        std::string typeName;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> subObjects;
    };
    std::vector<Object> _objects;
    std::vector<std::string> _scenes;
};

} // namespace Engine
