#pragma once

#include "engine/Scenes/Object.h"

#include <string>

namespace Engine
{

// Base of the assets the resource loader reads (texts, data): objects outside the scenes that
// can be unloaded one by one (Resources::UnloadAsset). Scene objects, components and object
// templates are not assets in this sense. Main thread only.
class Asset : public Object
{
protected:
    explicit Asset(std::string name) : Object(std::move(name)) {}
};

} // namespace Engine
