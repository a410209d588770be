/*
 * Copies and checks encrypted SQLite files through short-lived connections. Both operations open
 * their files with OpenKeyed, and the Connection type closes the handles on return or throw.
 * Errors are read from the connection while it is still open, which is why Fail takes the raw
 * handle.
 */
#include "services/Migration/DatabaseFile.h"

#include <sqlcipher/sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Tessel
{

namespace
{
struct Closer
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file, sqlite3* db)
{
    throw std::runtime_error(what + " " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

Connection OpenKeyed(const std::filesystem::path& file, std::string_view key, int flags)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // Takes ownership before the result is tested, because SQLite usually hands back a handle even
    // when opening fails and it still has to be closed. The handle is null only when SQLite had no
    // memory for it, the case Fail words itself.
    Connection db(raw);
    if (opened != SQLITE_OK)
    {
        Fail("cannot open database", file, raw);
    }
    // Success here does not prove the key right: SQLCipher notices a wrong key when the first page
    // is read, in the backup or the integrity check.
    if (sqlite3_key(raw, key.data(), static_cast<int>(key.size())) != SQLITE_OK)
    {
        Fail("cannot key database", file, raw);
    }
    return db;
}
} // namespace

void DatabaseFile::Snapshot(const std::filesystem::path& source, const std::filesystem::path& destination,
                            std::string_view key)
{
    auto from = OpenKeyed(source, key, SQLITE_OPEN_READONLY);
    // Clears a leftover from an earlier run, so the copy starts from an empty file under this key;
    // a missing file is no error.
    std::filesystem::remove(destination);
    auto to = OpenKeyed(destination, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    auto* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup)
    {
        Fail("cannot copy database to", destination, to.get());
    }
    // One step copies every page under one read transaction of the source.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Has to run even after a failed step, to release the backup. It also leaves the step's error
    // on the destination connection, where Fail reads it.
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
    {
        Fail("cannot copy database to", destination, to.get());
    }
}

void DatabaseFile::Verify(const std::filesystem::path& file, std::string_view key)
{
    auto db = OpenKeyed(file, key, SQLITE_OPEN_READONLY);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check;", -1, &statement, nullptr) != SQLITE_OK)
    {
        Fail("cannot read database", file, db.get());
    }
    const int stepped = sqlite3_step(statement);
    const auto* text = stepped == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    // Copied before the finalize below, which frees the text SQLite returned.
    const std::string result = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(statement);
    if (stepped != SQLITE_ROW)
    {
        Fail("cannot read database", file, db.get());
    }
    // An intact database yields the single row "ok". Otherwise the first row describes damage, and
    // up to 200 characters of it go into the message.
    if (result != "ok")
    {
        throw std::runtime_error("database " + file.string() + " is damaged: " + result.substr(0, 200));
    }
}

} // namespace Tessel
