#pragma once

#include <filesystem>
#include <string_view>

namespace Tessel
{

// How the local database is opened: encryption, action logging (every store operation written
// to the log with the prefix "[Storage Action Log] ") and strict member access of the metadata.
// The file is "Master.db" in the persistent-data folder.
class DBConfigProvider
{
public:
    DBConfigProvider(bool isEncrypt, bool useActionLogging, bool isStrictMemberAccess)
        : _isEncrypt(isEncrypt), _useActionLogging(useActionLogging),
          _isStrictMemberAccess(isStrictMemberAccess)
    {
    }

    static constexpr std::string_view DBName = "Master.db";
    // Read when asked, so it follows the persistent-data folder the program set.
    static std::filesystem::path DBPath();

    // How long opening and statements wait for a lock another connection holds before they fail
    // as locked: the setting "database.busyTimeoutMs", 5000 by default.
    static int BusyTimeoutMilliseconds();

    bool IsEncrypt() const { return _isEncrypt; }
    bool UseActionLogging() const { return _useActionLogging; }
    bool IsStrictMemberAccess() const { return _isStrictMemberAccess; }

private:
    bool _isEncrypt;
    bool _useActionLogging;
    bool _isStrictMemberAccess;
};

} // namespace Tessel
