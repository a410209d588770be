#pragma once

#include <string>

namespace Tessel
{

// What the title scene is opened with: the scene the player came from.
struct TitleContext
{
    std::string SourceScene;
};

} // namespace Tessel
