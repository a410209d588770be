#include "data/DBConfigProvider.h"

#include "engine/Files/Paths.h"

namespace Tessel
{

std::filesystem::path DBConfigProvider::DBPath()
{
    return Engine::Paths::PersistentDataPath() / DBName;
}

} // namespace Tessel
