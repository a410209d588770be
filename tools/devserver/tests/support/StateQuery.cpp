/*
 * Runs one query on a read-only connection opened for this call alone and turns each result row
 * into a line of text.
 */
#include "tools/devserver/tests/support/StateQuery.h"

#include <sqlcipher/sqlite3.h>

#include <stdexcept>

std::vector<std::string> QueryState(const std::filesystem::path& file, const std::string& select)
{
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // as well.
        sqlite3_close(database);
        throw std::runtime_error("cannot open " + file.string());
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, select.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    {
        // The message belongs to the connection, so it is copied before closing.
        std::string message = sqlite3_errmsg(database);
        sqlite3_close(database);
        throw std::runtime_error(message);
    }
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // A NULL column becomes empty text but keeps its separator: a, NULL, 3 gives "a||3".
            row += (column ? "|" : "") + std::string(text ? text : "");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return rows;
}
