#include "tools/devserver/detail/SqliteStatement.h"

#include <fmt/format.h>

namespace Tessel::DevServer::detail
{

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : _database(database)
{
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) != SQLITE_OK)
    {
        throw SqliteError(fmt::format("cannot prepare statement: {}", sqlite3_errmsg(database)));
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(_statement);
}

SqliteStatement& SqliteStatement::Bind(std::string_view text)
{
    if (sqlite3_bind_text(_statement, _nextParameter++, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
    {
        throw SqliteError(fmt::format("cannot bind a value: {}", sqlite3_errmsg(_database)));
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(std::int64_t number)
{
    if (sqlite3_bind_int64(_statement, _nextParameter++, number) != SQLITE_OK)
    {
        throw SqliteError(fmt::format("cannot bind a value: {}", sqlite3_errmsg(_database)));
    }
    return *this;
}

bool SqliteStatement::Step()
{
    int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW)
    {
        return true;
    }
    if (result == SQLITE_DONE)
    {
        return false;
    }
    throw SqliteError(fmt::format("statement failed: {}", sqlite3_errmsg(_database)));
}

void SqliteStatement::Run()
{
    while (Step())
    {
    }
}

std::string SqliteStatement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))) : std::string();
}

std::int64_t SqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(_statement, column);
}

} // namespace Tessel::DevServer::detail
