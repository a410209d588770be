#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace Tessel::DevServer
{

struct UserRecord
{
    std::string userId;
    std::string displayableId;
    // Digests of the tokens (detail::TokenDigest); the login token's is empty once the
    // account's login moved to another device by a migration.
    std::string loginTokenDigest;
    std::string accessTokenDigest;
    std::int64_t tokenIssuedAt = 0;
    // A call was authenticated with the current access token: its answer reached the client.
    bool accessTokenUsed = false;
    int platform = 0;
    std::string nickname;
    std::int64_t paid = 0;
    std::int64_t free = 0;
    std::int64_t gameStartAt = 0;
    std::int64_t lastLoginAt = 0;
    int migrationCount = 0;
};

struct PurchaseRecord
{
    std::string transactionId;
    std::string userId;
    int platform = 0;
    std::string productId;
    std::string price;
    std::string currencyUnit;
    std::int64_t amount = 0;
    std::int64_t purchasedAt = 0;
};

struct FreeGrantRecord
{
    std::string userId;
    std::string grantId;
    std::int64_t amount = 0;
    std::string itemId;
    std::int64_t grantedAt = 0;
};

struct GiftReceiptRecord
{
    std::string userId;
    std::string giftId;
    std::int64_t amount = 0;
    std::int64_t receivedAt = 0;
};

struct SpendRecord
{
    std::string userId;
    std::int64_t paid = 0;
    std::int64_t free = 0;
    std::string routeId;
    std::int64_t addObjectAmount = 0;
    std::string objects; // the object list as sent, compact JSON or empty
    std::int64_t spentAt = 0;
};

struct MigrationRecord
{
    std::string migrationId;
    std::string userId;
    std::string subId;
    std::string platform;
    std::int64_t issuedAt = 0;
    std::string redeemedBy; // empty while the migration is open
    std::int64_t redeemedAt = 0;
};

struct ActionLogRecord
{
    std::string userId;
    std::string type;
    std::string params; // the parameter list as sent, compact JSON or empty
    std::int64_t loggedAt = 0;
};

// The answer to a state-changing call, kept under the caller's request id so that a repeat of
// the call is answered again instead of applied again. The answer is kept without the access
// token it handed out (see detail::ApiCall::StoredAnswer).
struct RequestAnswerRecord
{
    std::string userId; // the caller
    std::string requestId;
    std::string path;
    std::string callerTokenDigest; // the access token the call was made with
    std::string answer;            // compact JSON
    std::string tokenHolder;       // the user whose access token the answer hands out
    std::int64_t answeredAt = 0;
    std::string issuedTokenDigest; // the access token the answer handed out last; empty: none
    std::string parametersDigest;  // the call's parameters (detail::ApiCall::ParametersDigest)
};

// The server's state in one SQLite file: accounts, purchases, grants, gift receipts, spends,
// migrations, action logs and the answers of state-changing calls by request id. The file is a plain
// (unkeyed) database so that it can be inspected with the sqlite command line. Not thread-safe: one caller at
// a time, and every change inside a Transaction.
class StateStore
{
public:
    // Opens or creates the file and its tables; ":memory:" keeps the state in memory.
    explicit StateStore(const std::filesystem::path& file);
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // An immediate write transaction: rolled back unless committed.
    class Transaction
    {
    public:
        explicit Transaction(StateStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        StateStore& _store;
        bool _open = true;
    };

    std::optional<UserRecord> FindUser(std::string_view userId);
    bool IsDisplayableIdTaken(std::string_view displayableId);
    void InsertUser(const UserRecord& user);
    void UpdateUser(const UserRecord& user);

    std::optional<PurchaseRecord> FindPurchase(std::string_view transactionId);
    void InsertPurchase(const PurchaseRecord& purchase);

    std::optional<FreeGrantRecord> FindFreeGrant(std::string_view userId, std::string_view grantId);
    void InsertFreeGrant(const FreeGrantRecord& grant);

    std::optional<GiftReceiptRecord> FindGiftReceipt(std::string_view userId, std::string_view giftId);
    void InsertGiftReceipt(const GiftReceiptRecord& receipt);

    void InsertSpend(const SpendRecord& spend);

    std::optional<MigrationRecord> FindMigration(std::string_view migrationId);
    // Drops the user's migrations that were issued but not redeemed.
    void DeleteOpenMigrations(std::string_view userId);
    void InsertMigration(const MigrationRecord& migration);
    void MarkMigrationRedeemed(std::string_view migrationId, std::string_view redeemedBy,
                               std::int64_t redeemedAt);

    void InsertActionLog(const ActionLogRecord& log);

    std::optional<RequestAnswerRecord> FindRequestAnswer(std::string_view userId, std::string_view requestId);
    void InsertRequestAnswer(const RequestAnswerRecord& answer);
    // The answer was sent again with a new access token.
    void UpdateRequestAnswerToken(std::string_view userId, std::string_view requestId,
                                  std::string_view issuedTokenDigest);

private:
    void Execute(std::string_view sql);
    void AddMissingColumns();

    sqlite3* _database = nullptr;
};

} // namespace Tessel::DevServer
