#include "data/DBConfigProvider.h"

#include "engine/Paths.h"

namespace Tessel
{

std::filesystem::path DBConfigProvider::DBPath()
{
    return Engine::Paths::PersistentDataPath() / DBName;
}

} // namespace Tessel
