#pragma once

#include <cstdint>

namespace ZQ::Vantor::Domain
{

// Reasons a caller's own migration checks may refuse a migration.
enum class DataMigrationErrorType : std::int32_t
{
    MigrationCountValidateError = 1,
    PlatformValidateError = 2,
};

} // namespace ZQ::Vantor::Domain
