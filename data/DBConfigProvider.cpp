#include "data/DBConfigProvider.h"

#include "engine/Files/Paths.h"
#include "engine/Files/Settings.h"

#include <algorithm>

namespace Tessel
{

std::filesystem::path DBConfigProvider::DBPath()
{
    return Engine::Paths::PersistentDataPath() / DBName;
}

int DBConfigProvider::BusyTimeoutMilliseconds()
{
    const auto milliseconds = Engine::Settings::Instance().GetInt("database.busyTimeoutMs", 5000);
    return static_cast<int>(std::clamp<long long>(milliseconds, 0, 600'000));
}

} // namespace Tessel
