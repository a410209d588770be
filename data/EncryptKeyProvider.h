#pragma once

#include <string>

namespace Tessel
{

// Supplies the database key: the setting "database.key" when set, otherwise the built-in key,
// kept as a scrambled credential table and unscrambled only when asked. The key is never
// logged or shown; callers pass it straight to EntityStore::Open.
class EncryptKeyProvider
{
public:
    std::string ProvideEncryptKey() const;
};

} // namespace Tessel
