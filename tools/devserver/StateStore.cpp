/*
 * Keeps the development server's state in one SQLite file and maps its rows to plain records.
 * Opening the file creates the missing tables and then the missing columns, so older files are
 * usable before the first query. Lookups go through FindOne and writes through Run, which bind
 * their values in placeholder order. The methods do not start transactions themselves: a caller
 * that needs several reads and writes to hold together opens a Transaction around them and calls
 * Commit, or its destructor rolls back.
 */
#include "tools/devserver/StateStore.h"

#include "tools/devserver/detail/SqliteStatement.h"

#include <fmt/format.h>

namespace Tessel::DevServer
{

using detail::SqliteError;
using detail::SqliteStatement;

namespace
{
// Run at each open, so every statement has to tolerate existing tables. CREATE TABLE IF NOT EXISTS
// leaves an existing table as it is; a new column therefore has to be added both here and in
// AddedColumns. The primary keys back the one-time rules: one row per transaction id, per user and
// grant, per user and gift, and per user and request id.
constexpr std::string_view Schema = R"sql(
CREATE TABLE IF NOT EXISTS users (
    user_id TEXT PRIMARY KEY,
    displayable_id TEXT NOT NULL UNIQUE,
    login_token_digest TEXT NOT NULL,
    access_token_digest TEXT NOT NULL,
    token_issued_at INTEGER NOT NULL,
    platform INTEGER NOT NULL,
    nickname TEXT NOT NULL,
    paid INTEGER NOT NULL,
    free INTEGER NOT NULL,
    game_start_at INTEGER NOT NULL,
    last_login_at INTEGER NOT NULL,
    migration_count INTEGER NOT NULL,
    access_token_used INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS purchases (
    transaction_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    platform INTEGER NOT NULL,
    product_id TEXT NOT NULL,
    price TEXT NOT NULL,
    currency_unit TEXT NOT NULL,
    amount INTEGER NOT NULL,
    purchased_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS free_grants (
    user_id TEXT NOT NULL,
    grant_id TEXT NOT NULL,
    amount INTEGER NOT NULL,
    item_id TEXT NOT NULL,
    granted_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, grant_id)
);
CREATE TABLE IF NOT EXISTS gift_receipts (
    user_id TEXT NOT NULL,
    gift_id TEXT NOT NULL,
    amount INTEGER NOT NULL,
    received_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, gift_id)
);
CREATE TABLE IF NOT EXISTS spends (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL,
    paid INTEGER NOT NULL,
    free INTEGER NOT NULL,
    route_id TEXT NOT NULL,
    add_object_amount INTEGER NOT NULL,
    objects TEXT NOT NULL,
    spent_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS migrations (
    migration_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    sub_id TEXT NOT NULL,
    platform TEXT NOT NULL,
    issued_at INTEGER NOT NULL,
    redeemed_by TEXT NOT NULL,
    redeemed_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS action_logs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL,
    type TEXT NOT NULL,
    params TEXT NOT NULL,
    logged_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS request_answers (
    user_id TEXT NOT NULL,
    request_id TEXT NOT NULL,
    path TEXT NOT NULL,
    caller_token_digest TEXT NOT NULL,
    answer TEXT NOT NULL,
    token_holder TEXT NOT NULL,
    answered_at INTEGER NOT NULL,
    issued_token_digest TEXT NOT NULL DEFAULT '',
    parameters_digest TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (user_id, request_id)
);
)sql";

// Columns added to a table after its first version, for state files written before them.
struct AddedColumn
{
    std::string_view table;
    std::string_view name;
    // Needs a non-null default when it says NOT NULL, since SQLite refuses to add such a column
    // otherwise.
    std::string_view definition;
};
constexpr AddedColumn AddedColumns[] = {
    {"users", "access_token_used", "INTEGER NOT NULL DEFAULT 0"},
    {"request_answers", "issued_token_digest", "TEXT NOT NULL DEFAULT ''"},
    {"request_answers", "parameters_digest", "TEXT NOT NULL DEFAULT ''"},
};

// The one column order shared by FindUser, InsertUser and ReadUser, which reads by position.
// Append new columns at the end; one put in the middle shifts the indexes after it.
constexpr std::string_view UserColumns = "user_id, displayable_id, login_token_digest, access_token_digest, "
                                         "token_issued_at, platform, nickname, paid, free, "
                                         "game_start_at, last_login_at, migration_count, access_token_used";

// Fields follow the order of the struct, as designated initializers require, not that of the
// columns. That is why index 12, the last column, is read between 4 and 5.
UserRecord ReadUser(const SqliteStatement& row)
{
    return UserRecord{
        .userId = row.Text(0),
        .displayableId = row.Text(1),
        .loginTokenDigest = row.Text(2),
        .accessTokenDigest = row.Text(3),
        .tokenIssuedAt = row.Integer(4),
        .accessTokenUsed = row.Integer(12) != 0,
        .platform = static_cast<int>(row.Integer(5)),
        .nickname = row.Text(6),
        .paid = row.Integer(7),
        .free = row.Integer(8),
        .gameStartAt = row.Integer(9),
        .lastLoginAt = row.Integer(10),
        .migrationCount = static_cast<int>(row.Integer(11)),
    };
}

// The indexes are positions in FindPurchase's SELECT list, not in the table, so the two change
// together. The same holds for the readers below and their queries.
PurchaseRecord ReadPurchase(const SqliteStatement& row)
{
    return PurchaseRecord{
        .transactionId = row.Text(0),
        .userId = row.Text(1),
        .platform = static_cast<int>(row.Integer(2)),
        .productId = row.Text(3),
        .price = row.Text(4),
        .currencyUnit = row.Text(5),
        .amount = row.Integer(6),
        .purchasedAt = row.Integer(7),
    };
}

FreeGrantRecord ReadFreeGrant(const SqliteStatement& row)
{
    return FreeGrantRecord{
        .userId = row.Text(0),
        .grantId = row.Text(1),
        .amount = row.Integer(2),
        .itemId = row.Text(3),
        .grantedAt = row.Integer(4),
    };
}

GiftReceiptRecord ReadGiftReceipt(const SqliteStatement& row)
{
    return GiftReceiptRecord{
        .userId = row.Text(0),
        .giftId = row.Text(1),
        .amount = row.Integer(2),
        .receivedAt = row.Integer(3),
    };
}

// An open migration has an empty redeemedBy; this is the value DeleteOpenMigrations tests for.
MigrationRecord ReadMigration(const SqliteStatement& row)
{
    return MigrationRecord{
        .migrationId = row.Text(0),
        .userId = row.Text(1),
        .subId = row.Text(2),
        .platform = row.Text(3),
        .issuedAt = row.Integer(4),
        .redeemedBy = row.Text(5),
        .redeemedAt = row.Integer(6),
    };
}

// Positions 7 and 8 may be empty in rows from before those columns existed, so users of the record
// have to allow for that.
RequestAnswerRecord ReadRequestAnswer(const SqliteStatement& row)
{
    return RequestAnswerRecord{
        .userId = row.Text(0),
        .requestId = row.Text(1),
        .path = row.Text(2),
        .callerTokenDigest = row.Text(3),
        .answer = row.Text(4),
        .tokenHolder = row.Text(5),
        .answeredAt = row.Integer(6),
        .issuedTokenDigest = row.Text(7),
        .parametersDigest = row.Text(8),
    };
}

// The first row of a query with the keys bound in order, read by read; none without a row.
template <typename TRecord, typename... TKeys>
std::optional<TRecord> FindOne(sqlite3* database, std::string_view sql,
                               TRecord (*read)(const SqliteStatement&), const TKeys&... keys)
{
    SqliteStatement query(database, sql);
    (query.Bind(keys), ...);
    if (!query.Step())
    {
        return std::nullopt;
    }
    // The record is built while the statement is still on its row; the statement ends with this
    // function.
    return read(query);
}

// Runs a statement that yields no rows, with the values bound in order.
template <typename... TValues> void Run(sqlite3* database, std::string_view sql, const TValues&... values)
{
    SqliteStatement statement(database, sql);
    (statement.Bind(values), ...);
    statement.Run();
}
} // namespace

StateStore::StateStore(const std::filesystem::path& file)
{
    if (sqlite3_open_v2(file.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
    {
        // SQLite usually hands back a handle even when opening fails, and it holds the reason. The
        // text is copied before the close, which would invalidate it, and the close is needed in
        // this case too.
        std::string message = _database ? sqlite3_errmsg(_database) : "out of memory";
        sqlite3_close(_database);
        throw SqliteError(fmt::format("cannot open state file {}: {}", file.string(), message));
    }
    try
    {
        // Waits up to 5000 milliseconds for another connection's lock before a statement fails as
        // busy.
        sqlite3_busy_timeout(_database, 5000);
        // Write-ahead logging: readers (tools, tests) never block the server, and a commit
        // survives a crash of the server without waiting for the disk on every call.
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = NORMAL");
        Execute(Schema);
        // Has to come after the schema: for a table that does not exist table_info gives no rows,
        // and the ALTER TABLE would then fail.
        AddMissingColumns();
    }
    catch (const SqliteError& e)
    {
        // A constructor that throws gets no destructor call, so the handle has to be closed here.
        sqlite3_close(_database);
        throw SqliteError(fmt::format("state file {} is not usable: {}", file.string(), e.what()));
    }
}

StateStore::~StateStore()
{
    sqlite3_close(_database);
}

void StateStore::AddMissingColumns()
{
    for (const auto& column : AddedColumns)
    {
        // Table and column names cannot be bound as parameters, so they are formatted into the
        // text; they come from the constant table above.
        SqliteStatement columns(_database, fmt::format("PRAGMA table_info({})", column.table));
        bool present = false;
        while (!present && columns.Step())
        {
            // Column 1 of table_info is the column's name. The loop stops at the first match, and
            // a file that already has the column is left alone, so this can run at each open.
            present = columns.Text(1) == column.name;
        }
        if (!present)
        {
            Execute(
                fmt::format("ALTER TABLE {} ADD COLUMN {} {}", column.table, column.name, column.definition));
        }
    }
}

void StateStore::Execute(std::string_view sql)
{
    char* error = nullptr;
    // The view may lack a terminating zero, hence the string copy. sqlite3_exec runs all
    // statements in the text, which lets the whole schema go through in one call.
    if (sqlite3_exec(_database, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    {
        // Copied before the buffer is freed, as the exception outlives it.
        std::string message = error ? error : sqlite3_errmsg(_database);
        sqlite3_free(error);
        throw SqliteError(message);
    }
}

StateStore::Transaction::Transaction(StateStore& store) : _store(store)
{
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here. A
    // plain BEGIN would take it at the first write and could fail there, after reads the call
    // already relied on. If this throws, no transaction is open and the destructor does not run.
    _store.Execute("BEGIN IMMEDIATE");
}

StateStore::Transaction::~Transaction()
{
    if (_open)
    {
        // Calls SQLite directly and ignores the result: Execute throws, and an exception leaving a
        // destructor ends the program.
        sqlite3_exec(_store._database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void StateStore::Transaction::Commit()
{
    _store.Execute("COMMIT");
    // Cleared after the COMMIT went through. If that throws, _open is still true and the
    // destructor rolls back.
    _open = false;
}

std::optional<UserRecord> StateStore::FindUser(std::string_view userId)
{
    return FindOne(_database, fmt::format("SELECT {} FROM users WHERE user_id = ?", UserColumns), &ReadUser,
                   userId);
}

bool StateStore::IsDisplayableIdTaken(std::string_view displayableId)
{
    // The row's content does not matter, just whether there is one. The UNIQUE constraint on the
    // column still stands behind this check when the user is inserted.
    SqliteStatement query(_database, "SELECT 1 FROM users WHERE displayable_id = ?");
    query.Bind(displayableId);
    return query.Step();
}

void StateStore::InsertUser(const UserRecord& user)
{
    // Thirteen placeholders for the thirteen names in UserColumns, with the values in that same
    // order. A new column needs a name, a placeholder and a value.
    Run(_database,
        fmt::format("INSERT INTO users ({}) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", UserColumns),
        user.userId, user.displayableId, user.loginTokenDigest, user.accessTokenDigest, user.tokenIssuedAt,
        user.platform, user.nickname, user.paid, user.free, user.gameStartAt, user.lastLoginAt,
        user.migrationCount, user.accessTokenUsed ? 1 : 0);
}

// Writes the whole record back, so it should come from a FindUser in the same transaction; an
// older copy would undo changes made since, the balances included. The displayable id and the game
// start time are left out and keep their inserted values.
void StateStore::UpdateUser(const UserRecord& user)
{
    Run(_database,
        "UPDATE users SET login_token_digest = ?, access_token_digest = ?, token_issued_at = ?, platform = "
        "?, "
        "nickname = ?, paid = ?, free = ?, last_login_at = ?, migration_count = ?, access_token_used = ? "
        "WHERE user_id = ?",
        user.loginTokenDigest, user.accessTokenDigest, user.tokenIssuedAt, user.platform, user.nickname,
        user.paid, user.free, user.lastLoginAt, user.migrationCount, user.accessTokenUsed ? 1 : 0,
        user.userId);
}

std::optional<PurchaseRecord> StateStore::FindPurchase(std::string_view transactionId)
{
    // Searches by transaction id alone, so a purchase is found whichever user made it; the userId
    // in the record tells whose it is.
    return FindOne(_database,
                   "SELECT transaction_id, user_id, platform, product_id, price, currency_unit, amount, "
                   "purchased_at FROM purchases WHERE transaction_id = ?",
                   &ReadPurchase, transactionId);
}

void StateStore::InsertPurchase(const PurchaseRecord& purchase)
{
    Run(_database,
        "INSERT INTO purchases (transaction_id, user_id, platform, product_id, price, currency_unit, "
        "amount, purchased_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        purchase.transactionId, purchase.userId, purchase.platform, purchase.productId, purchase.price,
        purchase.currencyUnit, purchase.amount, purchase.purchasedAt);
}

std::optional<FreeGrantRecord> StateStore::FindFreeGrant(std::string_view userId, std::string_view grantId)
{
    // The grant id is unique per user, so two users can each hold a grant of the same id.
    return FindOne(_database,
                   "SELECT user_id, grant_id, amount, item_id, granted_at FROM free_grants "
                   "WHERE user_id = ? AND grant_id = ?",
                   &ReadFreeGrant, userId, grantId);
}

void StateStore::InsertFreeGrant(const FreeGrantRecord& grant)
{
    Run(_database,
        "INSERT INTO free_grants (user_id, grant_id, amount, item_id, granted_at) VALUES (?, ?, ?, ?, ?)",
        grant.userId, grant.grantId, grant.amount, grant.itemId, grant.grantedAt);
}

std::optional<GiftReceiptRecord> StateStore::FindGiftReceipt(std::string_view userId, std::string_view giftId)
{
    return FindOne(_database,
                   "SELECT user_id, gift_id, amount, received_at FROM gift_receipts "
                   "WHERE user_id = ? AND gift_id = ?",
                   &ReadGiftReceipt, userId, giftId);
}

void StateStore::InsertGiftReceipt(const GiftReceiptRecord& receipt)
{
    // A second receipt for the same user and gift breaks the primary key. Look with
    // FindGiftReceipt first to tell that case apart from other failures.
    Run(_database, "INSERT INTO gift_receipts (user_id, gift_id, amount, received_at) VALUES (?, ?, ?, ?)",
        receipt.userId, receipt.giftId, receipt.amount, receipt.receivedAt);
}

void StateStore::InsertSpend(const SpendRecord& spend)
{
    // The id is left to AUTOINCREMENT, so spends are numbered in insertion order and the same
    // spend inserted twice makes two rows.
    Run(_database,
        "INSERT INTO spends (user_id, paid, free, route_id, add_object_amount, objects, "
        "spent_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
        spend.userId, spend.paid, spend.free, spend.routeId, spend.addObjectAmount, spend.objects,
        spend.spentAt);
}

std::optional<MigrationRecord> StateStore::FindMigration(std::string_view migrationId)
{
    // Redeemed migrations are found as well; look at redeemedBy to tell them from open ones.
    return FindOne(_database,
                   "SELECT migration_id, user_id, sub_id, platform, issued_at, redeemed_by, "
                   "redeemed_at FROM migrations WHERE migration_id = ?",
                   &ReadMigration, migrationId);
}

void StateStore::DeleteOpenMigrations(std::string_view userId)
{
    // Redeemed rows stay, so their ids can still be found afterwards.
    Run(_database, "DELETE FROM migrations WHERE user_id = ? AND redeemed_by = ''", userId);
}

void StateStore::InsertMigration(const MigrationRecord& migration)
{
    Run(_database,
        "INSERT INTO migrations (migration_id, user_id, sub_id, platform, issued_at, "
        "redeemed_by, redeemed_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
        migration.migrationId, migration.userId, migration.subId, migration.platform, migration.issuedAt,
        migration.redeemedBy, migration.redeemedAt);
}

void StateStore::MarkMigrationRedeemed(std::string_view migrationId, std::string_view redeemedBy,
                                       std::int64_t redeemedAt)
{
    // The condition does not look at redeemed_by, so a second call replaces the first redeemer.
    // Check the record from FindMigration within the same transaction before calling this.
    Run(_database, "UPDATE migrations SET redeemed_by = ?, redeemed_at = ? WHERE migration_id = ?",
        redeemedBy, redeemedAt, migrationId);
}

void StateStore::InsertActionLog(const ActionLogRecord& log)
{
    Run(_database, "INSERT INTO action_logs (user_id, type, params, logged_at) VALUES (?, ?, ?, ?)",
        log.userId, log.type, log.params, log.loggedAt);
}

std::optional<RequestAnswerRecord> StateStore::FindRequestAnswer(std::string_view userId,
                                                                 std::string_view requestId)
{
    // Both keys are needed, because two users may send the same request id.
    return FindOne(
        _database,
        "SELECT user_id, request_id, path, caller_token_digest, answer, token_holder, answered_at, "
        "issued_token_digest, parameters_digest FROM request_answers WHERE user_id = ? AND request_id = ?",
        &ReadRequestAnswer, userId, requestId);
}

void StateStore::InsertRequestAnswer(const RequestAnswerRecord& answer)
{
    // The answer is kept as text exactly as given; nothing here parses it.
    Run(_database,
        "INSERT INTO request_answers (user_id, request_id, path, caller_token_digest, answer, token_holder, "
        "answered_at, issued_token_digest, parameters_digest) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        answer.userId, answer.requestId, answer.path, answer.callerTokenDigest, answer.answer,
        answer.tokenHolder, answer.answeredAt, answer.issuedTokenDigest, answer.parametersDigest);
}

void StateStore::UpdateRequestAnswerToken(std::string_view userId, std::string_view requestId,
                                          std::string_view issuedTokenDigest)
{
    // Changes just the issued digest. The caller's digest and the answer stay those of the first
    // call, so later repeats are still measured against it.
    Run(_database, "UPDATE request_answers SET issued_token_digest = ? WHERE user_id = ? AND request_id = ?",
        issuedTokenDigest, userId, requestId);
}

} // namespace Tessel::DevServer
