#include "data/EntityStore.h"

#include "data/DatabaseKeyDerivation.h"

#include "engine/Log/Log.h"

#include <fmt/format.h>
#include <sqlcipher/sqlite3.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace Tessel
{

namespace
{
// Create statements can be long; errors quote their start only.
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

using StatementHandle = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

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
    std::string text;
    AssignText(index, text);
    return text;
}

void RowReader::AssignText(int index, std::string& text) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(_statement, index));
    if (bytes)
    {
        text.assign(bytes, static_cast<std::size_t>(sqlite3_column_bytes(_statement, index)));
    }
    else
    {
        text.clear();
    }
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

RowWriter::~RowWriter()
{
    sqlite3_finalize(_statement);
}

RowWriter::RowWriter(RowWriter&& other) noexcept
    : _meta(other._meta), _statement(std::exchange(other._statement, nullptr)),
      _refusesSharedPrimaryIndexes(other._refusesSharedPrimaryIndexes), _primaryIndex(other._primaryIndex),
      _written(std::move(other._written)), _isAscending(other._isAscending)
{
}

void RowWriter::ThrowBindFailure(int index, int result, std::string_view reason) const
{
    throw DatabaseException(fmt::format("{}: cannot write row id {}, column {}: {}", _meta.TableName(),
                                        _primaryIndex, _meta.ColumnName(index), reason),
                            result);
}

void RowWriter::Check(int index, int result) const
{
    if (result != SQLITE_OK)
    {
        ThrowBindFailure(index, result, sqlite3_errstr(result));
    }
}

void RowWriter::BindLong(int index, long long value)
{
    if (index == 0)
    {
        _primaryIndex = value;
    }
    Check(index, sqlite3_bind_int64(_statement, index + 1, value));
}

double RowWriter::FloatAsWritten(float value)
{
    char text[32];
    const auto end = fmt::format_to_n(text, sizeof text, "{}", value).out;
    double written = value;
    std::from_chars(text, end, written);
    return written;
}

void RowWriter::BindDouble(int index, double value)
{
    const bool isFloat = _meta.ColumnType(index) == SqlType::Real;
    if (!std::isfinite(value) || (isFloat && std::abs(value) > std::numeric_limits<float>::max()))
    {
        ThrowBindFailure(index, SQLITE_MISMATCH, "the value is not a finite number");
    }
    Check(index, sqlite3_bind_double(_statement, index + 1, value));
}

void RowWriter::BindText(int index, std::string_view value)
{
    // A null pointer would bind NULL; an empty text keeps a valid one.
    Check(index, sqlite3_bind_text64(_statement, index + 1, value.empty() ? "" : value.data(), value.size(),
                                     SQLITE_STATIC, SQLITE_UTF8));
}

void RowWriter::BindBool(int index, bool value)
{
    Check(index, sqlite3_bind_int(_statement, index + 1, value ? 1 : 0));
}

void RowWriter::Bind(int index, const ColumnValue& value)
{
    std::visit(
        [&](const auto& v)
        {
            using Value = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<Value, std::string>)
            {
                BindText(index, v);
            }
            else if constexpr (std::is_same_v<Value, bool>)
            {
                BindBool(index, v);
            }
            else if constexpr (std::is_same_v<Value, double>)
            {
                BindDouble(index, v);
            }
            else
            {
                BindLong(index, v);
            }
        },
        value);
}

void RowWriter::Write()
{
    if (_meta.IsSingle() && _primaryIndex != 1)
    {
        throw DatabaseException(
            fmt::format("{}: table attribute is Single, but PrimaryIndex not 1. PrimaryIndex:{}",
                        _meta.TableName(), _primaryIndex));
    }
    if (_refusesSharedPrimaryIndexes)
    {
        _isAscending = _isAscending && (_written.empty() || _written.back() < _primaryIndex);
        _written.push_back(_primaryIndex);
    }
    const int result = sqlite3_step(_statement);
    if (result != SQLITE_DONE)
    {
        sqlite3* db = sqlite3_db_handle(_statement);
        std::string message = fmt::format("{}: result is not ok , query : {}, row id : {}, result : {}, "
                                          "code : {}, error : {}",
                                          _meta.TableName(), _meta.ReplaceParameterSQL(), _primaryIndex,
                                          result, sqlite3_extended_errcode(db), sqlite3_errmsg(db));
        sqlite3_reset(_statement);
        throw DatabaseException(message, result);
    }
    sqlite3_reset(_statement);
}

void RowWriter::Finish()
{
    if (!_isAscending)
    {
        std::sort(_written.begin(), _written.end());
        const auto shared = std::adjacent_find(_written.begin(), _written.end());
        if (shared != _written.end())
        {
            throw DatabaseException(fmt::format("{}: PrimaryIndex {} appears more than once in one Replace",
                                                _meta.TableName(), *shared));
        }
    }
    _written.clear();
    _isAscending = true;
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
    try
    {
        OpenAndCheck(path, config, key, flags);
    }
    catch (const DatabaseException& failure)
    {
        if (flags != OpenMode::ReadOnly || failure.Code() != SQLITE_READONLY_ROLLBACK)
        {
            ThrowOpenFailure(failure, config);
        }
        // A write was interrupted and its journal is left: only a read-write connection may roll it
        // back. Doing so restores the last committed state; then the file is read as asked.
        Engine::Log::Warning(
            fmt::format("{}: rolling back an interrupted write before reading it", path.filename().string()));
        try
        {
            OpenAndCheck(path, config, key, OpenMode::ReadWrite);
            Close();
            OpenAndCheck(path, config, key, OpenMode::ReadOnly);
        }
        catch (const DatabaseException& again)
        {
            ThrowOpenFailure(again, config);
        }
    }
}

void EntityStore::OpenAndCheck(const std::filesystem::path& path, const DBConfigProvider& config,
                               std::string_view key, OpenMode flags)
{
    if (auto raw = config.IsEncrypt() ? DatabaseKeyDerivation::RawKeyFor(path, key) : std::nullopt)
    {
        try
        {
            OpenKeyedAndCheck(path, config, *raw, flags);
            return;
        }
        catch (const DatabaseException& failure)
        {
            // Not the file's key (a file made with other settings): the library derives it.
            if ((failure.Code() & 0xFF) != SQLITE_NOTADB)
            {
                throw;
            }
        }
    }
    OpenKeyedAndCheck(path, config, key, flags);
}

void EntityStore::OpenKeyedAndCheck(const std::filesystem::path& path, const DBConfigProvider& config,
                                    std::string_view key, OpenMode flags)
{
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &db, OpenFlags(flags), nullptr);
    if (result != SQLITE_OK)
    {
        std::string error = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        const int code = db ? sqlite3_extended_errcode(db) : result;
        sqlite3_close_v2(db);
        throw DatabaseException(
            fmt::format("cannot open database {}, result : {}, error : {}", path.string(), result, error),
            code);
    }
    _db = db;
    _path = path;
    sqlite3_busy_timeout(_db, DBConfigProvider::BusyTimeoutMilliseconds());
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
        // Reading the schema is the first access that needs the key (and the first that takes a
        // lock or meets a journal left behind): a bad file fails here rather than later.
        Run(FileSubject(), "SELECT count(*) FROM sqlite_master;");
    }
    catch (const DatabaseException& e)
    {
        const int code = sqlite3_extended_errcode(_db);
        CloseAfterFailure();
        throw DatabaseException(e.what(), code);
    }
}

void EntityStore::ThrowOpenFailure(const DatabaseException& failure, const DBConfigProvider& config) const
{
    const int code = failure.Code();
    switch (code & 0xFF)
    {
    case SQLITE_NOTADB:
        throw DatabaseException(
            config.IsEncrypt()
                ? fmt::format(
                      "SQLiteHelper.Key result is not ok, database : {} (wrong key or not a database): {}",
                      _path.string(), failure.what())
                : fmt::format("database {} is not a database: {}", _path.string(), failure.what()),
            code);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DatabaseException(fmt::format("database {} is locked by another connection (waited {} ms, the "
                                            "setting database.busyTimeoutMs): {}",
                                            _path.string(), DBConfigProvider::BusyTimeoutMilliseconds(),
                                            failure.what()),
                                code);
    default:
        break;
    }
    if (code == SQLITE_READONLY_ROLLBACK)
    {
        throw DatabaseException(
            fmt::format("database {} holds an interrupted write that must be recovered by "
                        "opening it read-write: {}",
                        _path.string(), failure.what()),
            code);
    }
    throw failure;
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
    const std::string_view sql = "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?;";
    if (!_db)
    {
        throw DatabaseException(fmt::format("{}: need to be after Open, query : {}", meta.TableName(), sql));
    }
    sqlite3_stmt* prepared = nullptr;
    int result = sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
    StatementHandle statement(prepared, &sqlite3_finalize);
    if (result == SQLITE_OK)
    {
        result = sqlite3_bind_text64(prepared, 1, meta.TableName().data(), meta.TableName().size(),
                                     SQLITE_STATIC, SQLITE_UTF8);
    }
    if (result == SQLITE_OK)
    {
        result = sqlite3_step(prepared);
    }
    if (result != SQLITE_ROW)
    {
        throw DatabaseException(
            fmt::format("{}: result is not ok , query : {}, result : {}, code : {}, error : {}",
                        meta.TableName(), sql, result, sqlite3_extended_errcode(_db), sqlite3_errmsg(_db)),
            result);
    }
    return sqlite3_column_int64(prepared, 0) > 0;
}

RowWriter EntityStore::Writer(const TableMeta& meta, ReplaceMode mode)
{
    const auto& sql = meta.ReplaceParameterSQL();
    if (!_db)
    {
        throw DatabaseException(fmt::format("{}: need to be after Open, query : {}", meta.TableName(), sql));
    }
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (result != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        throw DatabaseException(fmt::format("{}: _sqlite3_prepare_v2 result not ok, query : {}, result : {}, "
                                            "code : {}, error : {}",
                                            meta.TableName(), sql, result, sqlite3_extended_errcode(_db),
                                            sqlite3_errmsg(_db)),
                                result);
    }
    return RowWriter(meta, statement, mode == ReplaceMode::SafeBatch || mode == ReplaceMode::SafeSequential);
}

void EntityStore::RecreateTable(const TableMeta& meta)
{
    ActionLog(fmt::format("DB RecreateTable {}", meta.TableName()));
    InTransaction(
        [&]
        {
            Run(meta.TableName(), "DROP TABLE IF EXISTS " + std::string(meta.TableName()) + ";");
            Run(meta.TableName(), meta.CreateTableSQL());
        });
}

void EntityStore::CreateTable(const TableMeta& meta)
{
    ActionLog(fmt::format("DB CreateTable {}", meta.TableName()));
    Run(meta.TableName(), meta.CreateTableSQL());
}

std::vector<std::string> EntityStore::ReadColumnTypes(const TableMeta& meta)
{
    std::vector<std::string> columns;
    // pragma table_info: cid, name, type, notnull, dflt_value, pk
    RowHandler read = [&](const RowReader& row)
    {
        std::string type = row.Text(2);
        for (auto& c : type)
        {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        columns.push_back(fmt::format("{} {}", row.Text(1), type));
    };
    Run(meta.TableName(), meta.TableInfoSQL(), &read);
    return columns;
}

ColumnDifference EntityStore::GetColumnDifference(const TableMeta& meta, std::vector<std::string> dbColumnTypes)
{
    ColumnDifference difference;
    for (int index = 0; index < meta.ColumnCount(); ++index)
    {
        difference.MetaColumnTypes.push_back(
            fmt::format("{} {}", meta.ColumnName(index), SqlTypeName(meta.ColumnType(index))));
    }
    difference.DBColumnTypes = std::move(dbColumnTypes);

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
    // A table has at least one column: none listed means there is no such table, so one query
    // per table tells both.
    auto columns = ReadColumnTypes(meta);
    if (columns.empty())
    {
        CreateTable(meta);
        return TablePreparation::Created;
    }
    auto difference = GetColumnDifference(meta, std::move(columns));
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

void EntityStore::SelectRows(const TableMeta& meta, const std::string& sql, const RowHandler& onRow,
                             const std::function<void(long long)>& onCount)
{
    long long count = 0;
    RowHandler counted = [&](const RowReader& row)
    {
        onRow(row);
        ++count;
    };
    if (onCount && _db)
    {
        try
        {
            onCount(CountRows(meta));
        }
        catch (const DatabaseException&)
        {
            // The select below fails the same way and reports it with its own query.
        }
    }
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

void EntityStore::InTransaction(const std::function<void()>& write, TransactionStart start)
{
    if (IsInTransaction())
    {
        Run(FileSubject(), "SAVEPOINT tessel_write;");
        try
        {
            write();
            Run(FileSubject(), "RELEASE tessel_write;");
        }
        catch (...)
        {
            // A failed statement may already have ended the transaction; then there is nothing to undo.
            if (IsInTransaction())
            {
                Run(FileSubject(), "ROLLBACK TO tessel_write;");
                Run(FileSubject(), "RELEASE tessel_write;");
            }
            throw;
        }
        return;
    }
    ActionLog("DB Replace StartTransaction");
    if (start == TransactionStart::Immediate)
    {
        Run(FileSubject(), "BEGIN IMMEDIATE;");
    }
    else
    {
        BeginTransaction();
    }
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

} // namespace Tessel
