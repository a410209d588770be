#include "tools/devserver/detail/CurrencyCalls.h"

#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "tools/devserver/DevReceipt.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace Tessel::DevServer::detail
{

using ZQ::Vantor::Domain::RequestParamKey;
using ZQ::Vantor::Domain::ResponseParamKey;

namespace
{
std::string TextMember(const nlohmann::json& item, const char* member, std::string_view field)
{
    auto found = item.is_object() ? item.find(member) : item.end();
    if (!item.is_object() || found == item.end() || !found->is_string() || found->get<std::string>().empty())
    {
        throw ServerError(ErrorType::InternalServerError,
                          fmt::format("every item of \"{}\" needs a text \"{}\"", field, member));
    }
    return found->get<std::string>();
}

std::int64_t PositiveMember(const nlohmann::json& item, const char* member, std::string_view field)
{
    auto found = item.find(member);
    if (found == item.end() || !found->is_number_integer() || found->get<std::int64_t>() <= 0)
    {
        throw ServerError(ErrorType::InternalServerError,
                          fmt::format("every item of \"{}\" needs a positive \"{}\"", field, member));
    }
    return found->get<std::int64_t>();
}

// Where one kind of free currency is kept, and how a batch that repeats ids is refused.
template <typename TRecord> struct FreeCurrencyLedger
{
    std::string TRecord::*id;
    std::int64_t TRecord::*storedAt;
    std::optional<TRecord> (StateStore::*find)(std::string_view userId, std::string_view id);
    void (StateStore::*insert)(const TRecord& record);
    const char* timeMember; // the member of a "_params" item that tells when the id was used
    ErrorType refusal;
    const char* refusalMessage;
};

constexpr FreeCurrencyLedger<FreeGrantRecord> FreeGrants{
    .id = &FreeGrantRecord::grantId,
    .storedAt = &FreeGrantRecord::grantedAt,
    .find = &StateStore::FindFreeGrant,
    .insert = &StateStore::InsertFreeGrant,
    .timeMember = "acdt",
    .refusal = ErrorType::AcquireCoinError,
    .refusalMessage = "free currency was already granted",
};

constexpr FreeCurrencyLedger<GiftReceiptRecord> GiftReceipts{
    .id = &GiftReceiptRecord::giftId,
    .storedAt = &GiftReceiptRecord::receivedAt,
    .find = &StateStore::FindGiftReceipt,
    .insert = &StateStore::InsertGiftReceipt,
    .timeMember = "rvdt",
    .refusal = ErrorType::ReceiveCoinError,
    .refusalMessage = "free currency was already received",
};

// Credits a batch of free currency to the user and stores its records. If any id was
// stored before (reported with its stored time) or appears earlier in the batch (with the
// call's own time), nothing is credited and the call is refused with the list of those.
template <typename TRecord>
void CreditFreeCurrency(ApiCall& call, UserRecord& user, const std::vector<TRecord>& records,
                        const FreeCurrencyLedger<TRecord>& ledger)
{
    std::set<std::string> seen;
    auto duplicates = nlohmann::json::array();
    for (const auto& record : records)
    {
        const auto& id = record.*ledger.id;
        auto stored = (call.Store().*ledger.find)(user.userId, id);
        bool repeated = !seen.insert(id).second;
        if (stored || repeated)
        {
            auto usedAt = stored ? (*stored).*ledger.storedAt : call.Now();
            duplicates.push_back({{"atd", id}, {ledger.timeMember, std::to_string(usedAt)}});
        }
    }
    if (!duplicates.empty())
    {
        throw ServerError(ledger.refusal, ledger.refusalMessage, duplicates);
    }
    for (const auto& record : records)
    {
        ApiCall::Credit(user.free, record.amount, ErrorType::InternalServerError);
        (call.Store().*ledger.insert)(record);
    }
}
} // namespace

void CurrencyCalls::ValidatePaidCurrency(ApiCall& call)
{
    auto user = call.Authenticate();
    int platform = ApiCall::ParseInt(RequestParamKey::PlId, call.Plain(RequestParamKey::PlId));
    if (platform != 1 && platform != 2)
    {
        throw ServerError(ErrorType::IapError, "unknown store platform");
    }
    auto price = call.Decrypted(RequestParamKey::Prc);
    auto currencyUnit = call.Decrypted(RequestParamKey::Lce);
    DevReceipt receipt;
    try
    {
        receipt = DevReceipt::Parse(call.Plain(RequestParamKey::Rcpt), call.Plain(RequestParamKey::Tr),
                                    call.Plain(RequestParamKey::Gsig), call.Offers().StoreKey());
    }
    catch (const ReceiptError& e)
    {
        throw ServerError(ErrorType::IapError, e.what());
    }
    auto amount = call.Offers().ProductAmount(receipt.productId);
    if (!amount)
    {
        throw ServerError(ErrorType::IapError, fmt::format("unknown product \"{}\"", receipt.productId));
    }
    if (call.Store().FindPurchase(receipt.transactionId))
    {
        throw ServerError(ErrorType::IapDuplicateError, "transaction was already validated");
    }
    ApiCall::Credit(user.paid, *amount, ErrorType::IapError);
    call.Store().InsertPurchase(PurchaseRecord{
        .transactionId = receipt.transactionId,
        .userId = user.userId,
        .platform = platform,
        .productId = receipt.productId,
        .price = price,
        .currencyUnit = currencyUnit,
        .amount = *amount,
        .purchasedAt = call.Now(),
    });
    call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerBalances(user);
    call.AnswerPlain(ResponseParamKey::Pct, std::to_string(call.Now()));
}

void CurrencyCalls::ConsumeCurrency(ApiCall& call)
{
    auto user = call.Authenticate();
    int paid = ApiCall::ParseInt(RequestParamKey::Psp, call.DecryptedAfterPrefix(RequestParamKey::Psp, user.userId));
    int free = ApiCall::ParseInt(RequestParamKey::Fsp, call.DecryptedAfterPrefix(RequestParamKey::Fsp, user.userId));
    auto routeId = call.Decrypted(RequestParamKey::Otd);
    int addObjectAmount = ApiCall::ParseInt(RequestParamKey::Am, call.Decrypted(RequestParamKey::Am));
    auto objects = call.Decrypted(RequestParamKey::Odl);
    for (const auto& item : ApiCall::ParseList(RequestParamKey::Odl, objects))
    {
        TextMember(item, "itd", RequestParamKey::Odl);
        if (!item.contains("am") || !item["am"].is_number_integer())
        {
            throw ServerError(ErrorType::InternalServerError, "every item of \"odl\" needs a number \"am\"");
        }
    }
    if (paid < 0 || free < 0)
    {
        throw ServerError(ErrorType::SpendCoinError, "spent amounts must not be negative");
    }
    if (paid > user.paid)
    {
        throw ServerError(ErrorType::SpendCoinError, "not enough paid currency");
    }
    if (free > user.free)
    {
        throw ServerError(ErrorType::SpendCoinError, "not enough free currency");
    }
    user.paid -= paid;
    user.free -= free;
    call.Store().InsertSpend(SpendRecord{
        .userId = user.userId,
        .paid = paid,
        .free = free,
        .routeId = routeId,
        .addObjectAmount = addObjectAmount,
        .objects = objects,
        .spentAt = call.Now(),
    });
    call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerBalances(user);
}

void CurrencyCalls::GetFreeCurrency(ApiCall& call)
{
    auto user = call.Authenticate();
    std::vector<FreeGrantRecord> records;
    for (const auto& grant : ApiCall::ParseList(RequestParamKey::Afdl, call.Decrypted(RequestParamKey::Afdl)))
    {
        records.push_back({
            .userId = user.userId,
            .grantId = TextMember(grant, "atd", RequestParamKey::Afdl),
            .amount = PositiveMember(grant, "am", RequestParamKey::Afdl),
            .itemId = grant.contains("itd") && grant["itd"].is_string() ? grant["itd"].get<std::string>() : "",
            .grantedAt = call.Now(),
        });
    }
    CreditFreeCurrency(call, user, records, FreeGrants);
    call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerBalances(user);
}

void CurrencyCalls::ReceiveFreeCurrency(ApiCall& call)
{
    auto user = call.Authenticate();
    std::vector<GiftReceiptRecord> records;
    for (const auto& item : ApiCall::ParseList(RequestParamKey::Rvdl, call.Decrypted(RequestParamKey::Rvdl)))
    {
        auto giftId = TextMember(item, "atd", RequestParamKey::Rvdl);
        auto amount = call.Offers().GiftAmount(giftId);
        if (!amount)
        {
            throw ServerError(ErrorType::InternalServerError, fmt::format("unknown free currency id \"{}\"", giftId));
        }
        records.push_back({.userId = user.userId, .giftId = giftId, .amount = *amount, .receivedAt = call.Now()});
    }
    CreditFreeCurrency(call, user, records, GiftReceipts);
    call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerBalances(user);
}

} // namespace Tessel::DevServer::detail
