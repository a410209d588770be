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

// Adds (id, time) to the duplicates when the id was stored before (storedAt) or appears
// earlier in the same list; an id repeated within one call carries the call's own time.
void NoteDuplicate(nlohmann::json& duplicates, std::set<std::string>& seen, const std::string& id,
                   std::optional<std::int64_t> storedAt, std::int64_t now, const char* timeMember)
{
    bool repeated = !seen.insert(id).second;
    if (storedAt || repeated)
    {
        duplicates.push_back({{"atd", id}, {timeMember, std::to_string(storedAt.value_or(now))}});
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
        receipt = DevReceipt::Parse(call.Plain(RequestParamKey::Rcpt), call.Plain(RequestParamKey::Tr));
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
    auto token = call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerBalances(user, token);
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
    auto token = call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerBalances(user, token);
}

void CurrencyCalls::GetFreeCurrency(ApiCall& call)
{
    auto user = call.Authenticate();
    auto grants = ApiCall::ParseList(RequestParamKey::Afdl, call.Decrypted(RequestParamKey::Afdl));
    std::vector<FreeGrantRecord> records;
    std::set<std::string> seen;
    auto duplicates = nlohmann::json::array();
    for (const auto& grant : grants)
    {
        FreeGrantRecord record{
            .userId = user.userId,
            .grantId = TextMember(grant, "atd", RequestParamKey::Afdl),
            .amount = PositiveMember(grant, "am", RequestParamKey::Afdl),
            .itemId = grant.contains("itd") && grant["itd"].is_string() ? grant["itd"].get<std::string>() : "",
            .grantedAt = call.Now(),
        };
        auto stored = call.Store().FindFreeGrant(user.userId, record.grantId);
        NoteDuplicate(duplicates, seen, record.grantId,
                      stored ? std::optional(stored->grantedAt) : std::nullopt, call.Now(), "acdt");
        records.push_back(std::move(record));
    }
    if (!duplicates.empty())
    {
        throw ServerError(ErrorType::AcquireCoinError, "free currency was already granted", duplicates);
    }
    for (const auto& record : records)
    {
        ApiCall::Credit(user.free, record.amount, ErrorType::InternalServerError);
        call.Store().InsertFreeGrant(record);
    }
    auto token = call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerBalances(user, token);
}

void CurrencyCalls::ReceiveFreeCurrency(ApiCall& call)
{
    auto user = call.Authenticate();
    auto ids = ApiCall::ParseList(RequestParamKey::Rvdl, call.Decrypted(RequestParamKey::Rvdl));
    std::vector<GiftReceiptRecord> records;
    std::set<std::string> seen;
    auto duplicates = nlohmann::json::array();
    for (const auto& item : ids)
    {
        auto giftId = TextMember(item, "atd", RequestParamKey::Rvdl);
        auto amount = call.Offers().GiftAmount(giftId);
        if (!amount)
        {
            throw ServerError(ErrorType::InternalServerError, fmt::format("unknown free currency id \"{}\"", giftId));
        }
        auto stored = call.Store().FindGiftReceipt(user.userId, giftId);
        NoteDuplicate(duplicates, seen, giftId, stored ? std::optional(stored->receivedAt) : std::nullopt,
                      call.Now(), "rvdt");
        records.push_back({.userId = user.userId, .giftId = giftId, .amount = *amount, .receivedAt = call.Now()});
    }
    if (!duplicates.empty())
    {
        throw ServerError(ErrorType::ReceiveCoinError, "free currency was already received", duplicates);
    }
    for (const auto& record : records)
    {
        ApiCall::Credit(user.free, record.amount, ErrorType::InternalServerError);
        call.Store().InsertGiftReceipt(record);
    }
    auto token = call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerBalances(user, token);
}

} // namespace Tessel::DevServer::detail
