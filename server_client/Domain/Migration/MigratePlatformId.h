#pragma once

#include <cstdint>

namespace ZQ::Vantor::Domain
{

// The platform of the device that issues a migration.
enum class MigratePlatformId : std::int32_t
{
    IOS = 1,
    Android = 2,
};

} // namespace ZQ::Vantor::Domain
