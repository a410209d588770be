#include "tools/devserver/StateStore.h"

#include "tools/devserver/detail/SqliteStatement.h"

#include <fmt/format.h>

namespace Tessel::DevServer
{

using detail::SqliteError;
using detail::SqliteStatement;

namespace
{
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
    migration_count INTEGER NOT NULL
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
)sql";

constexpr std::string_view UserColumns =
    "user_id, displayable_id, login_token_digest, access_token_digest, token_issued_at, platform, nickname, paid, free, "
    "game_start_at, last_login_at, migration_count";

UserRecord ReadUser(const SqliteStatement& row)
{
    return UserRecord{
        .userId = row.Text(0),
        .displayableId = row.Text(1),
        .loginTokenDigest = row.Text(2),
        .accessTokenDigest = row.Text(3),
        .tokenIssuedAt = row.Integer(4),
        .platform = static_cast<int>(row.Integer(5)),
        .nickname = row.Text(6),
        .paid = row.Integer(7),
        .free = row.Integer(8),
        .gameStartAt = row.Integer(9),
        .lastLoginAt = row.Integer(10),
        .migrationCount = static_cast<int>(row.Integer(11)),
    };
}
} // namespace

StateStore::StateStore(const std::filesystem::path& file)
{
    if (sqlite3_open_v2(file.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        std::string message = _database ? sqlite3_errmsg(_database) : "out of memory";
        sqlite3_close(_database);
        throw SqliteError(fmt::format("cannot open state file {}: {}", file.string(), message));
    }
    try
    {
        sqlite3_busy_timeout(_database, 5000);
        // Write-ahead logging: readers (tools, tests) never block the server, and a commit
        // survives a crash of the server without waiting for the disk on every call.
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = NORMAL");
        Execute(Schema);
    }
    catch (const SqliteError& e)
    {
        sqlite3_close(_database);
        throw SqliteError(fmt::format("state file {} is not usable: {}", file.string(), e.what()));
    }
}

StateStore::~StateStore()
{
    sqlite3_close(_database);
}

void StateStore::Execute(std::string_view sql)
{
    char* error = nullptr;
    if (sqlite3_exec(_database, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    {
        std::string message = error ? error : sqlite3_errmsg(_database);
        sqlite3_free(error);
        throw SqliteError(message);
    }
}

StateStore::Transaction::Transaction(StateStore& store) : _store(store)
{
    _store.Execute("BEGIN IMMEDIATE");
}

StateStore::Transaction::~Transaction()
{
    if (_open)
    {
        sqlite3_exec(_store._database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void StateStore::Transaction::Commit()
{
    _store.Execute("COMMIT");
    _open = false;
}

std::optional<UserRecord> StateStore::FindUser(std::string_view userId)
{
    SqliteStatement query(_database, fmt::format("SELECT {} FROM users WHERE user_id = ?", UserColumns));
    query.Bind(userId);
    if (!query.Step())
    {
        return std::nullopt;
    }
    return ReadUser(query);
}

bool StateStore::IsDisplayableIdTaken(std::string_view displayableId)
{
    SqliteStatement query(_database, "SELECT 1 FROM users WHERE displayable_id = ?");
    query.Bind(displayableId);
    return query.Step();
}

void StateStore::InsertUser(const UserRecord& user)
{
    SqliteStatement insert(_database, fmt::format("INSERT INTO users ({}) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                                  UserColumns));
    insert.Bind(user.userId)
        .Bind(user.displayableId)
        .Bind(user.loginTokenDigest)
        .Bind(user.accessTokenDigest)
        .Bind(user.tokenIssuedAt)
        .Bind(user.platform)
        .Bind(user.nickname)
        .Bind(user.paid)
        .Bind(user.free)
        .Bind(user.gameStartAt)
        .Bind(user.lastLoginAt)
        .Bind(user.migrationCount)
        .Run();
}

void StateStore::UpdateUser(const UserRecord& user)
{
    SqliteStatement update(_database,
                           "UPDATE users SET login_token_digest = ?, access_token_digest = ?, token_issued_at = ?, platform = ?, "
                           "nickname = ?, paid = ?, free = ?, last_login_at = ?, migration_count = ? "
                           "WHERE user_id = ?");
    update.Bind(user.loginTokenDigest)
        .Bind(user.accessTokenDigest)
        .Bind(user.tokenIssuedAt)
        .Bind(user.platform)
        .Bind(user.nickname)
        .Bind(user.paid)
        .Bind(user.free)
        .Bind(user.lastLoginAt)
        .Bind(user.migrationCount)
        .Bind(user.userId)
        .Run();
}

std::optional<PurchaseRecord> StateStore::FindPurchase(std::string_view transactionId)
{
    SqliteStatement query(_database,
                          "SELECT transaction_id, user_id, platform, product_id, price, currency_unit, amount, "
                          "purchased_at FROM purchases WHERE transaction_id = ?");
    query.Bind(transactionId);
    if (!query.Step())
    {
        return std::nullopt;
    }
    return PurchaseRecord{
        .transactionId = query.Text(0),
        .userId = query.Text(1),
        .platform = static_cast<int>(query.Integer(2)),
        .productId = query.Text(3),
        .price = query.Text(4),
        .currencyUnit = query.Text(5),
        .amount = query.Integer(6),
        .purchasedAt = query.Integer(7),
    };
}

void StateStore::InsertPurchase(const PurchaseRecord& purchase)
{
    SqliteStatement insert(_database,
                           "INSERT INTO purchases (transaction_id, user_id, platform, product_id, price, currency_unit, "
                           "amount, purchased_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(purchase.transactionId)
        .Bind(purchase.userId)
        .Bind(purchase.platform)
        .Bind(purchase.productId)
        .Bind(purchase.price)
        .Bind(purchase.currencyUnit)
        .Bind(purchase.amount)
        .Bind(purchase.purchasedAt)
        .Run();
}

std::optional<FreeGrantRecord> StateStore::FindFreeGrant(std::string_view userId, std::string_view grantId)
{
    SqliteStatement query(_database, "SELECT user_id, grant_id, amount, item_id, granted_at FROM free_grants "
                                     "WHERE user_id = ? AND grant_id = ?");
    query.Bind(userId).Bind(grantId);
    if (!query.Step())
    {
        return std::nullopt;
    }
    return FreeGrantRecord{
        .userId = query.Text(0),
        .grantId = query.Text(1),
        .amount = query.Integer(2),
        .itemId = query.Text(3),
        .grantedAt = query.Integer(4),
    };
}

void StateStore::InsertFreeGrant(const FreeGrantRecord& grant)
{
    SqliteStatement insert(_database, "INSERT INTO free_grants (user_id, grant_id, amount, item_id, granted_at) "
                                      "VALUES (?, ?, ?, ?, ?)");
    insert.Bind(grant.userId).Bind(grant.grantId).Bind(grant.amount).Bind(grant.itemId).Bind(grant.grantedAt).Run();
}

std::optional<GiftReceiptRecord> StateStore::FindGiftReceipt(std::string_view userId, std::string_view giftId)
{
    SqliteStatement query(_database, "SELECT user_id, gift_id, amount, received_at FROM gift_receipts "
                                     "WHERE user_id = ? AND gift_id = ?");
    query.Bind(userId).Bind(giftId);
    if (!query.Step())
    {
        return std::nullopt;
    }
    return GiftReceiptRecord{
        .userId = query.Text(0),
        .giftId = query.Text(1),
        .amount = query.Integer(2),
        .receivedAt = query.Integer(3),
    };
}

void StateStore::InsertGiftReceipt(const GiftReceiptRecord& receipt)
{
    SqliteStatement insert(_database,
                           "INSERT INTO gift_receipts (user_id, gift_id, amount, received_at) VALUES (?, ?, ?, ?)");
    insert.Bind(receipt.userId).Bind(receipt.giftId).Bind(receipt.amount).Bind(receipt.receivedAt).Run();
}

void StateStore::InsertSpend(const SpendRecord& spend)
{
    SqliteStatement insert(_database, "INSERT INTO spends (user_id, paid, free, route_id, add_object_amount, objects, "
                                      "spent_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(spend.userId)
        .Bind(spend.paid)
        .Bind(spend.free)
        .Bind(spend.routeId)
        .Bind(spend.addObjectAmount)
        .Bind(spend.objects)
        .Bind(spend.spentAt)
        .Run();
}

std::optional<MigrationRecord> StateStore::FindMigration(std::string_view migrationId)
{
    SqliteStatement query(_database, "SELECT migration_id, user_id, sub_id, platform, issued_at, redeemed_by, "
                                     "redeemed_at FROM migrations WHERE migration_id = ?");
    query.Bind(migrationId);
    if (!query.Step())
    {
        return std::nullopt;
    }
    return MigrationRecord{
        .migrationId = query.Text(0),
        .userId = query.Text(1),
        .subId = query.Text(2),
        .platform = query.Text(3),
        .issuedAt = query.Integer(4),
        .redeemedBy = query.Text(5),
        .redeemedAt = query.Integer(6),
    };
}

void StateStore::DeleteOpenMigrations(std::string_view userId)
{
    SqliteStatement remove(_database, "DELETE FROM migrations WHERE user_id = ? AND redeemed_by = ''");
    remove.Bind(userId).Run();
}

void StateStore::InsertMigration(const MigrationRecord& migration)
{
    SqliteStatement insert(_database, "INSERT INTO migrations (migration_id, user_id, sub_id, platform, issued_at, "
                                      "redeemed_by, redeemed_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(migration.migrationId)
        .Bind(migration.userId)
        .Bind(migration.subId)
        .Bind(migration.platform)
        .Bind(migration.issuedAt)
        .Bind(migration.redeemedBy)
        .Bind(migration.redeemedAt)
        .Run();
}

void StateStore::MarkMigrationRedeemed(std::string_view migrationId, std::string_view redeemedBy,
                                       std::int64_t redeemedAt)
{
    SqliteStatement update(_database, "UPDATE migrations SET redeemed_by = ?, redeemed_at = ? WHERE migration_id = ?");
    update.Bind(redeemedBy).Bind(redeemedAt).Bind(migrationId).Run();
}

void StateStore::InsertActionLog(const ActionLogRecord& log)
{
    SqliteStatement insert(_database,
                           "INSERT INTO action_logs (user_id, type, params, logged_at) VALUES (?, ?, ?, ?)");
    insert.Bind(log.userId).Bind(log.type).Bind(log.params).Bind(log.loggedAt).Run();
}

} // namespace Tessel::DevServer
