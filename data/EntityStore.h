#pragma once

#include "data/DBConfigProvider.h"
#include "data/DatabaseException.h"
#include "data/EntityMeta.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Tessel
{

// How Replace writes rows. Every row goes through one prepared REPLACE statement with its values
// bound, never written into the SQL text, so a value can neither change a statement nor appear in
// an error. Every mode is atomic: it runs inside the caller's open transaction, or inside one of
// its own ("DB Replace StartTransaction" / "CommitTransaction" / "RollBackTransaction") that is
// rolled back on failure, so a failed Replace leaves the table as it was. Rows of a single table
// must have PrimaryIndex 1 in every mode.
//
// - SimpleBatch and SimpleSequential: every row as given; of rows sharing a primary index the last
//   one stays (what REPLACE does).
// - SafeBatch and SafeSequential: the whole call is refused when two rows share a primary index.
enum class ReplaceMode
{
    SimpleBatch,
    SafeBatch,
    SimpleSequential,
    SafeSequential,
};

enum class OpenMode
{
    ReadOnly,
    ReadWrite,
    ReadWriteCreate,
};

// What preparing a table did.
enum class TablePreparation
{
    Unchanged,
    Created,
    Upgraded,   // missing columns were added with their defaults
    Unresolved, // the columns differ in a way adding columns cannot fix; the table is left as it is
};

// The columns of a table as "name TYPE", by the metadata and by the database file.
struct ColumnDifference
{
    std::vector<std::string> MetaColumnTypes;
    std::vector<std::string> DBColumnTypes;
    // The file's columns are the metadata's first columns: the rest can be added.
    bool CanSolveByAddColumn = false;
    bool HasDifference() const { return MetaColumnTypes != DBColumnTypes; }
};

// The current row of a select.
class RowReader
{
public:
    int ColumnCount() const;
    long long Long(int index) const;
    double Double(int index) const;
    std::string Text(int index) const;
    // Text(index) into an existing string, reusing its room.
    void AssignText(int index, std::string& text) const;
    // Numbers are true when not 0; the texts "true" and "false" (stored by a column added with
    // DEFAULT true or false) read as themselves.
    bool Bool(int index) const;
    ColumnValue Value(int index, SqlType type) const;

private:
    friend class EntityStore;
    explicit RowReader(sqlite3_stmt* statement) : _statement(statement) {}
    sqlite3_stmt* _statement;
};

// Writes rows into one table through its prepared "REPLACE INTO t (columns) VALUES (?,…);": bind
// every column of a row (0 is the primary index), then Write; bindings stay until bound again, so
// a column that is the same in every row is bound once. Texts are bound by their length, so a
// U+0000 inside is stored as it is; they must stay alive until Write. A single table's row must
// have PrimaryIndex 1. In the Safe modes Finish refuses rows that shared a primary index. A
// failure throws DatabaseException naming the table, the row's primary index, the column where a
// value is refused, and SQLite's message, never a value; write inside a transaction so that it
// can be undone. Made by EntityStore::Writer; the store must stay open while the writer lives.
// Main thread only.
class RowWriter
{
public:
    ~RowWriter();
    RowWriter(RowWriter&& other) noexcept;
    RowWriter& operator=(RowWriter&&) = delete;
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void BindLong(int index, long long value);
    // Stores the value as it is (1e-50 stays 1e-50); refuses a value that is not a finite
    // number (or beyond float range, for a REAL column).
    void BindDouble(int index, double value);
    void BindText(int index, std::string_view value);
    void BindBool(int index, bool value);
    // Binds the column's own kind of value.
    void Bind(int index, const ColumnValue& value);
    void Write();
    // Ends the writing: in the Safe modes, throws when two written rows shared a primary index.
    void Finish();

    // The entity's columns, by the types of its properties.
    template <class TEntity> void BindEntity(const EntityMeta<TEntity>& meta, const TEntity& entity);

private:
    friend class EntityStore;
    RowWriter(const TableMeta& meta, sqlite3_stmt* statement, bool refusesSharedPrimaryIndexes)
        : _meta(meta), _statement(statement), _refusesSharedPrimaryIndexes(refusesSharedPrimaryIndexes)
    {
    }
    // A float property's value as the double of its shortest decimal text, the value a reader of
    // the file sees written (0.1, not 0.100000001490116).
    static double FloatAsWritten(float value);
    [[noreturn]] void ThrowBindFailure(int index, int result, std::string_view reason) const;
    void Check(int index, int result) const;

    const TableMeta& _meta;
    sqlite3_stmt* _statement;
    bool _refusesSharedPrimaryIndexes;
    long long _primaryIndex = 0;
    // The primary indexes written, for the Safe modes; rows mostly come in ascending order, and
    // then no sort is needed.
    std::vector<long long> _written;
    bool _isAscending = true;
};

// How a transaction takes its lock: at its first write, or at once (for transactions that read
// before they write).
enum class TransactionStart
{
    Deferred,
    Immediate,
};

// The local database over SQLCipher: opens and keys the file, creates and upgrades tables from
// their metadata, writes entities with Replace and reads them back. Every failure throws
// DatabaseException naming the table (or the file) and SQLite's message; the key is never part of
// a message or a log. With action logging on, operations are logged with "[Storage Action Log] ".
// Main thread only; not copyable.
class EntityStore
{
public:
    EntityStore() = default;
    ~EntityStore();
    EntityStore(const EntityStore&) = delete;
    EntityStore& operator=(const EntityStore&) = delete;

    // Opens (closing any open file first) and, with encryption on, applies the key right after
    // opening and checks it by reading the schema, so a bad file is refused here: SQLite's
    // not-a-database answer as "wrong key or not a database" (with encryption on), a lock another
    // connection holds past DBConfigProvider::BusyTimeoutMilliseconds as a lock. A read-only open
    // that meets the journal of an interrupted write opens read-write once to roll it back (what
    // any later read-write open would do), then reads as asked.
    void Open(const std::filesystem::path& path, const DBConfigProvider& config, std::string_view key,
              OpenMode flags = OpenMode::ReadWriteCreate);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    const StoreRuntimeContext& RuntimeContext() const { return _context; }

    bool HasTable(const TableMeta& meta);
    void CreateTable(const TableMeta& meta);
    // The table's columns as "name TYPE" in their order; none when there is no such table.
    std::vector<std::string> ReadColumnTypes(const TableMeta& meta);
    ColumnDifference GetColumnDifference(const TableMeta& meta, std::vector<std::string> dbColumnTypes);
    // Creates the table when missing, or adds the columns a file of an older build lacks.
    TablePreparation PrepareTable(const TableMeta& meta);
    // Drops the table with its rows and creates it again from its metadata, atomically.
    void RecreateTable(const TableMeta& meta);

    // A writer of rows into the table, for callers that produce rows one at a time; the mode
    // says whether Finish refuses shared primary indexes.
    RowWriter Writer(const TableMeta& meta, ReplaceMode mode = ReplaceMode::SimpleBatch);

    template <class TEntity>
    void Replace(const EntityMeta<TEntity>& meta, std::span<const TEntity> entities, ReplaceMode mode);
    // Makes the table hold exactly these rows (deletes the others), atomically.
    template <class TEntity>
    void ReplaceAll(const EntityMeta<TEntity>& meta, std::span<const TEntity> entities, ReplaceMode mode);
    // Every row (the first only, for a single table) as entities, by column index.
    template <class TEntity> std::vector<TEntity> ExecuteSelect(const EntityMeta<TEntity>& meta);
    // Every row as values by the metadata's column types.
    std::vector<std::vector<ColumnValue>> SelectValues(const TableMeta& meta);
    long long CountRows(const TableMeta& meta);

    // "BEGIN;", "COMMIT;", "ROLLBACK;". Replace inside an open transaction joins it.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    bool IsInTransaction() const;
    // Runs write atomically: inside one transaction of its own, or inside a savepoint of the open
    // one; when write throws, what it did is rolled back and the failure rethrown. Writes that read
    // first pass Immediate, so that their own transaction starts with the write lock ("BEGIN
    // IMMEDIATE;"): SQLite never waits for the write lock a reading transaction asks for, it fails
    // at once.
    void InTransaction(const std::function<void()>& write,
                       TransactionStart start = TransactionStart::Deferred);

    // Runs statements the program wrote itself (never text from outside).
    void Execute(std::string_view sql);

private:
    using RowHandler = std::function<void(const RowReader&)>;

    bool IsActionLogging() const { return _useActionLogging; }
    void ActionLog(std::string_view message) const;
    void Key(std::string_view key);
    // Opens the file and applies the key; a failure of the first read throws with its extended
    // code, a failure before it names what failed. An existing encrypted file is opened with the
    // key derived here (DatabaseKeyDerivation), and with the passphrase when that key fails.
    void OpenAndCheck(const std::filesystem::path& path, const DBConfigProvider& config, std::string_view key,
                      OpenMode flags);
    void OpenKeyedAndCheck(const std::filesystem::path& path, const DBConfigProvider& config,
                           std::string_view key, OpenMode flags);
    [[noreturn]] void ThrowOpenFailure(const DatabaseException& failure,
                                       const DBConfigProvider& config) const;
    // The name that errors of statements belonging to no table give: the file name.
    std::string FileSubject() const;
    void CloseAfterFailure();
    // Runs every statement of sql; failures name `subject` (a table or the file).
    void Run(std::string_view subject, std::string_view sql, const RowHandler* onRow = nullptr);
    // Runs the select; onCount, when given, first learns how many rows the table holds.
    void SelectRows(const TableMeta& meta, const std::string& sql, const RowHandler& onRow,
                    const std::function<void(long long)>& onCount = {});
    void LogReplace(const TableMeta& meta, ReplaceMode mode, std::size_t count) const;

    sqlite3* _db = nullptr;
    std::filesystem::path _path;
    StoreRuntimeContext _context;
    bool _useActionLogging = false;
};

template <class TEntity> void RowWriter::BindEntity(const EntityMeta<TEntity>& meta, const TEntity& entity)
{
    meta.VisitValues(entity,
                     [this](int index, const auto& value)
                     {
                         using Value = std::decay_t<decltype(value)>;
                         if constexpr (std::is_same_v<Value, std::string>)
                         {
                             BindText(index, value);
                         }
                         else if constexpr (std::is_same_v<Value, bool>)
                         {
                             BindBool(index, value);
                         }
                         else if constexpr (std::is_same_v<Value, float>)
                         {
                             BindDouble(index, FloatAsWritten(value));
                         }
                         else
                         {
                             BindLong(index, value);
                         }
                     });
}

template <class TEntity>
void EntityStore::Replace(const EntityMeta<TEntity>& meta, std::span<const TEntity> entities,
                          ReplaceMode mode)
{
    LogReplace(meta, mode, entities.size());
    if (entities.empty())
    {
        return;
    }
    InTransaction(
        [&]
        {
            auto writer = Writer(meta, mode);
            for (const auto& entity : entities)
            {
                writer.BindEntity(meta, entity);
                writer.Write();
            }
            writer.Finish();
        });
}

template <class TEntity>
void EntityStore::ReplaceAll(const EntityMeta<TEntity>& meta, std::span<const TEntity> entities,
                             ReplaceMode mode)
{
    InTransaction(
        [&]
        {
            Run(meta.TableName(), "DELETE FROM " + std::string(meta.TableName()) + ";");
            Replace(meta, entities, mode);
        });
}

template <class TEntity> std::vector<TEntity> EntityStore::ExecuteSelect(const EntityMeta<TEntity>& meta)
{
    std::vector<TEntity> entities;
    // Reserved up front: a cache of many rows then needs no room beyond them, even while it grows.
    const auto reserve = [&](long long count) { entities.reserve(static_cast<std::size_t>(count)); };
    SelectRows(
        meta, meta.IsSingle() ? meta.SelectSQLFirst() : meta.SelectSQL(),
        [&](const RowReader& row)
        {
            auto& entity = entities.emplace_back();
            const int count = std::min(row.ColumnCount(), meta.ColumnCount());
            // Each property by its own type, which is its column's (see MakeColumn).
            meta.VisitMembers(entity,
                              [&](int index, auto& member)
                              {
                                  using Member = std::decay_t<decltype(member)>;
                                  if (index >= count)
                                  {
                                      return;
                                  }
                                  if constexpr (std::is_same_v<Member, std::string>)
                                  {
                                      row.AssignText(index, member);
                                  }
                                  else if constexpr (std::is_same_v<Member, bool>)
                                  {
                                      member = row.Bool(index);
                                  }
                                  else if constexpr (std::is_same_v<Member, float>)
                                  {
                                      member = static_cast<float>(row.Double(index));
                                  }
                                  else
                                  {
                                      member = static_cast<Member>(row.Long(index));
                                  }
                              });
        },
        meta.IsSingle() ? std::function<void(long long)>() : reserve);
    return entities;
}

} // namespace Tessel
