/*
 * Gives each of the three values its own key in the encrypted preferences and holds no copy, so
 * every getter reads the preferences again. The setters do not save, so a caller can set all three
 * and then call Save once.
 */
#include "services/Migration/PlayerMigrationData.h"

#include "services/Migration/CryptPlayerPrefs.h"

namespace Tessel
{

namespace
{
constexpr const char* UserIdKey = "muk";
constexpr const char* PasswordKey = "mpk";
constexpr const char* LastModifiedKey = "mlmk";
} // namespace

std::string PlayerMigrationData::UserId()
{
    return CryptPlayerPrefs::GetString(UserIdKey);
}

void PlayerMigrationData::SetUserId(const std::string& userId)
{
    CryptPlayerPrefs::SetString(UserIdKey, userId);
}

std::string PlayerMigrationData::Password()
{
    return CryptPlayerPrefs::GetString(PasswordKey);
}

void PlayerMigrationData::SetPassword(const std::string& password)
{
    CryptPlayerPrefs::SetString(PasswordKey, password);
}

std::int64_t PlayerMigrationData::LastModifiedBinary()
{
    return CryptPlayerPrefs::GetLong(LastModifiedKey);
}

void PlayerMigrationData::SetLastModifiedBinary(std::int64_t value)
{
    CryptPlayerPrefs::SetLong(LastModifiedKey, value);
}

// Unlike the setters, this saves by itself, after all three keys are deleted, so one save covers
// the whole removal.
void PlayerMigrationData::Reset()
{
    CryptPlayerPrefs::DeleteKey(UserIdKey);
    CryptPlayerPrefs::DeleteKey(PasswordKey);
    CryptPlayerPrefs::DeleteKey(LastModifiedKey);
    CryptPlayerPrefs::Save();
}

void PlayerMigrationData::Save()
{
    CryptPlayerPrefs::Save();
}

} // namespace Tessel
