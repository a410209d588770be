#include "data/EntityStore.h"

#include "engine/Log/Log.h"

#include <fmt/format.h>
#include <sqlcipher/sqlite3.h>

#include <strings.h>

#include <algorithm>
#include <cctype>

namespace Tessel
{

namespace
{
// Batch statements can be long; errors quote their start only.
std::string Quote(std::string_view sql)
{
    constexpr std::size_t shown = 240;
    if (sql.size() <= shown)
    {
        return std::string(sql);
    }
    return fmt::format("{}... ({} bytes)", sql.substr(0, shown), sql.size());
}

std::string Join(const std::vector<std::string>& items)
{
    std::string joined;
    for (const auto& item : items)
    {
        joined += joined.empty() ? "" : ",";
        joined += item;
    }
    return joined;
}

int OpenFlags(OpenMode mode)
{
    switch (mode)
    {
    case OpenMode::ReadOnly:
        return SQLITE_OPEN_READONLY;
    case OpenMode::ReadWrite:
        return SQLITE_OPEN_READWRITE;
    case OpenMode::ReadWriteCreate:
        return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }
    return SQLITE_OPEN_READONLY;
}

std::string_view ModeName(ReplaceMode mode)
{
    switch (mode)
    {
    case ReplaceMode::SimpleBatch:
        return "SimpleBatch";
    case ReplaceMode::SafeBatch:
        return "SafeBatch";
    case ReplaceMode::SimpleSequential:
        return "SimpleSequential";
    case ReplaceMode::SafeSequential:
        return "SafeSequential";
    }
    return "";
}
} // namespace

int RowReader::ColumnCount() const
{
    return sqlite3_column_count(_statement);
}

long long RowReader::Long(int index) const
{
    return sqlite3_column_int64(_statement, index);
}

double RowReader::Double(int index) const
{
    return sqlite3_column_double(_statement, index);
}

std::string RowReader::Text(int index) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, index));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, index)))
                : std::string();
}

bool RowReader::Bool(int index) const
{
    if (sqlite3_column_type(_statement, index) == SQLITE_TEXT)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, index));
        if (strcasecmp(text, "true") == 0)
        {
            return true;
        }
        if (strcasecmp(text, "false") == 0)
        {
            return false;
        }
    }
    return sqlite3_column_int64(_statement, index) != 0;
}

ColumnValue RowReader::Value(int index, SqlType type) const
{
    switch (type)
    {
    case SqlType::Integer:
        return Long(index);
    case SqlType::Real:
        return Double(index);
    case SqlType::Text:
        return Text(index);
    case SqlType::Boolean:
        return Bool(index);
    }
    return Long(index);
}

EntityStore::~EntityStore()
{
    if (_db)
    {
        sqlite3_close_v2(_db);
    }
}

void EntityStore::ActionLog(std::string_view message) const
{
    if (_useActionLogging)
    {
        Engine::Log::Info(fmt::format("[Storage Action Log] {}", message));
    }
}

void EntityStore::Open(const std::filesystem::path& path, const DBConfigProvider& config,
                       std::string_view key, OpenMode flags)
{
    if (_db)
    {
        Close();
    }
    _useActionLogging = config.UseActionLogging();
    _context = StoreRuntimeContext{config.IsStrictMemberAccess()};
    ActionLog(fmt::format("DB Open {}", path.string()));

    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &db, OpenFlags(flags), nullptr);
    if (result != SQLITE_OK)
    {
        std::string error = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close_v2(db);
        throw DatabaseException(
            fmt::format("cannot open database {}, result : {}, error : {}", path.string(), result, error),
            result);
    }
    _db = db;
    _path = path;
    try
    {
        if (config.IsEncrypt())
        {
            Key(key);
        }
    }
    catch (const DatabaseException&)
    {
        CloseAfterFailure();
        throw;
    }
    try
    {
        // Reading the schema is the first access that needs the key: a wrong key or a file that is
        // not a database fails here rather than at some later statement.
        Run(FileSubject(), "SELECT count(*) FROM sqlite_master;");
    }
    catch (const DatabaseException& e)
    {
        CloseAfterFailure();
        if (!config.IsEncrypt())
        {
            throw;
        }
        throw DatabaseException(fmt::format("SQLiteHelper.Key result is not ok, database : {} (wrong key or "
                                            "damaged file): {}",
                                            _path.string(), e.what()),
                                e.Code());
    }
}

void EntityStore::CloseAfterFailure()
{
    sqlite3_close_v2(_db);
    _db = nullptr;
}

void EntityStore::Key(std::string_view key)
{
    // An empty key would leave the file unencrypted.
    int result = key.empty() ? SQLITE_MISUSE : sqlite3_key(_db, key.data(), static_cast<int>(key.size()));
    if (result != SQLITE_OK)
    {
        throw DatabaseException(fmt::format("SQLiteHelper.Key result is not ok, database : {}{}",
                                            _path.string(), key.empty() ? ", error : the key is empty" : ""),
                                result);
    }
}

void EntityStore::Close()
{
    if (!_db)
    {
        return;
    }
    ActionLog(fmt::format("DB Close {}", _path.string()));
    int result = sqlite3_close(_db);
    if (result != SQLITE_OK)
    {
        throw DatabaseException(
            fmt::format("SQLiteHelper.Close result is not ok, database : {}, result : {}, "
                        "error : {}",
                        _path.string(), result, sqlite3_errmsg(_db)),
            result);
    }
    _db = nullptr;
}

void EntityStore::Run(std::string_view subject, std::string_view sql, const RowHandler* onRow)
{
    if (!_db)
    {
        throw DatabaseException(fmt::format("{}: need to be after Open, query : {}", subject, Quote(sql)));
    }
    if (sql.empty())
    {
        throw DatabaseException(fmt::format("{}: query is null or empty", subject));
    }
    const char* next = sql.data();
    const char* end = sql.data() + sql.size();
    while (next < end)
    {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        int result = sqlite3_prepare_v2(_db, next, static_cast<int>(end - next), &statement, &tail);
        if (result != SQLITE_OK)
        {
            throw DatabaseException(
                fmt::format("{}: _sqlite3_prepare_v2 result not ok, query : {}, result : {}, "
                            "code : {}, error : {}",
                            subject, Quote(sql), result, sqlite3_extended_errcode(_db), sqlite3_errmsg(_db)),
                result);
        }
        next = tail;
        if (!statement)
        {
            continue; // only blanks or a comment were left
        }
        while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        {
            if (onRow)
            {
                (*onRow)(RowReader(statement));
            }
        }
        if (result != SQLITE_DONE)
        {
            std::string message =
                fmt::format("{}: result is not ok , query : {}, result : {}, code : {}, error : {}", subject,
                            Quote(sql), result, sqlite3_extended_errcode(_db), sqlite3_errmsg(_db));
            sqlite3_finalize(statement);
            throw DatabaseException(message, result);
        }
        sqlite3_finalize(statement);
    }
}

std::string EntityStore::FileSubject() const
{
    return _path.empty() ? std::string("database") : _path.filename().string();
}

void EntityStore::Execute(std::string_view sql)
{
    Run(FileSubject(), sql);
}

bool EntityStore::HasTable(const TableMeta& meta)
{
    long long count = 0;
    RowHandler read = [&](const RowReader& row) { count = row.Long(0); };
    Run(meta.TableName(),
        "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='" + std::string(meta.TableName()) +
            "';",
        &read);
    return count > 0;
}

void EntityStore::CreateTable(const TableMeta& meta)
{
    ActionLog(fmt::format("DB CreateTable {}", meta.TableName()));
    Run(meta.TableName(), meta.CreateTableSQL());
}

ColumnDifference EntityStore::GetColumnDifference(const TableMeta& meta)
{
    ColumnDifference difference;
    for (int index = 0; index < meta.ColumnCount(); ++index)
    {
        difference.MetaColumnTypes.push_back(
            fmt::format("{} {}", meta.ColumnName(index), SqlTypeName(meta.ColumnType(index))));
    }
    // pragma table_info: cid, name, type, notnull, dflt_value, pk
    RowHandler read = [&](const RowReader& row)
    {
        std::string type = row.Text(2);
        for (auto& c : type)
        {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        difference.DBColumnTypes.push_back(fmt::format("{} {}", row.Text(1), type));
    };
    Run(meta.TableName(), meta.TableInfoSQL(), &read);

    const auto& wanted = difference.MetaColumnTypes;
    const auto& present = difference.DBColumnTypes;
    difference.CanSolveByAddColumn =
        present.size() < wanted.size() && std::equal(present.begin(), present.end(), wanted.begin());
    if (IsActionLogging())
    {
        ActionLog(
            fmt::format("DB GetColumnDifference {} currentMetaColumnTypes : {},currentDBColumnTypes : {}",
                        meta.TableName(), Join(wanted), Join(present)));
        ActionLog(fmt::format("canSolveByAddColumn : {0}, table : {1}", difference.CanSolveByAddColumn,
                              meta.TableName()));
    }
    return difference;
}

TablePreparation EntityStore::PrepareTable(const TableMeta& meta)
{
    if (!HasTable(meta))
    {
        CreateTable(meta);
        return TablePreparation::Created;
    }
    auto difference = GetColumnDifference(meta);
    if (!difference.HasDifference())
    {
        return TablePreparation::Unchanged;
    }
    if (!difference.CanSolveByAddColumn)
    {
        Engine::Log::Error(fmt::format("{} is can not resolve column diff of add, db column types {}",
                                       meta.TableName(), Join(difference.DBColumnTypes)));
        return TablePreparation::Unresolved;
    }
    InTransaction(
        [&]
        {
            for (auto index = static_cast<int>(difference.DBColumnTypes.size()); index < meta.ColumnCount();
                 ++index)
            {
                std::string sql = meta.AlterTableSQLTemplate();
                meta.GetColumnMetaSQL(index, sql);
                sql += ';';
                ActionLog(fmt::format("DB AlterTable Add Column {}", sql));
                Run(meta.TableName(), sql);
            }
        });
    return TablePreparation::Upgraded;
}

void EntityStore::SelectRows(const TableMeta& meta, const std::string& sql, const RowHandler& onRow)
{
    long long count = 0;
    RowHandler counted = [&](const RowReader& row)
    {
        onRow(row);
        ++count;
    };
    try
    {
        Run(meta.TableName(), sql, &counted);
    }
    catch (const DatabaseException& e)
    {
        throw DatabaseException(fmt::format("fail LoadEntities, {}", e.what()), e.Code());
    }
    if (IsActionLogging())
    {
        ActionLog(fmt::format("DB ExecuteSelect {0} / query : {1}, resultCount : {2}", meta.TableName(), sql,
                              count));
    }
}

std::vector<std::vector<ColumnValue>> EntityStore::SelectValues(const TableMeta& meta)
{
    std::vector<std::vector<ColumnValue>> rows;
    SelectRows(meta, meta.SelectSQL(),
               [&](const RowReader& row)
               {
                   auto& values = rows.emplace_back();
                   const int count = std::min(row.ColumnCount(), meta.ColumnCount());
                   for (int index = 0; index < count; ++index)
                   {
                       values.push_back(row.Value(index, meta.ColumnType(index)));
                   }
               });
    return rows;
}

long long EntityStore::CountRows(const TableMeta& meta)
{
    long long count = 0;
    RowHandler read = [&](const RowReader& row) { count = row.Long(0); };
    Run(meta.TableName(), "SELECT count(*) FROM " + std::string(meta.TableName()) + ";", &read);
    return count;
}

void EntityStore::BeginTransaction()
{
    Run(FileSubject(), "BEGIN;");
}

void EntityStore::CommitTransaction()
{
    Run(FileSubject(), "COMMIT;");
}

void EntityStore::RollbackTransaction()
{
    Run(FileSubject(), "ROLLBACK;");
}

bool EntityStore::IsInTransaction() const
{
    return _db && sqlite3_get_autocommit(_db) == 0;
}

void EntityStore::InTransaction(const std::function<void()>& write)
{
    if (IsInTransaction())
    {
        write();
        return;
    }
    ActionLog("DB Replace StartTransaction");
    BeginTransaction();
    try
    {
        write();
        ActionLog("DB Replace CommitTransaction");
        CommitTransaction();
    }
    catch (...)
    {
        ActionLog("DB Replace RollBackTransaction");
        // A failed statement may already have ended the transaction; then there is nothing to undo.
        if (IsInTransaction())
        {
            RollbackTransaction();
        }
        throw;
    }
}

void EntityStore::LogReplace(const TableMeta& meta, ReplaceMode mode, std::size_t count) const
{
    if (IsActionLogging())
    {
        ActionLog(fmt::format("DB Replace {} {} / count : {}", ModeName(mode), meta.TableName(), count));
    }
}

void EntityStore::ThrowNotSingle(const TableMeta& meta, long long primaryIndex) const
{
    throw DatabaseException(
        fmt::format("{}: table attribute is Single, but PrimaryIndex not 1. PrimaryIndex:{}",
                    meta.TableName(), primaryIndex));
}

void EntityStore::ThrowDuplicate(const TableMeta& meta, long long primaryIndex) const
{
    throw DatabaseException(fmt::format("{}: PrimaryIndex {} appears more than once in one Replace",
                                        meta.TableName(), primaryIndex));
}

} // namespace Tessel
