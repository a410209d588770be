#pragma once

#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tessel::DevServer::detail
{

class SqliteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One prepared statement with positional parameters (1-based, bound in call order by Bind).
// Values only ever reach SQL through bindings, never through the statement text.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3* database, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(std::string_view text);
    SqliteStatement& Bind(std::int64_t number);

    // Steps once: true while a row is available.
    bool Step();
    // Runs a statement that yields no rows.
    void Run();

    std::string Text(int column) const;
    std::int64_t Integer(int column) const;

private:
    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
    int _nextParameter = 1;
};

} // namespace Tessel::DevServer::detail
