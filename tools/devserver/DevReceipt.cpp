#include "tools/devserver/DevReceipt.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Tessel::DevServer
{

namespace
{
std::string RequiredText(const nlohmann::json& receipt, const char* member)
{
    auto found = receipt.find(member);
    if (found == receipt.end() || !found->is_string() || found->get<std::string>().empty())
    {
        throw ReceiptError(fmt::format("receipt has no \"{}\"", member));
    }
    return found->get<std::string>();
}
} // namespace

DevReceipt DevReceipt::Parse(std::string_view storeReceipt, std::string_view transactionField)
{
    auto receipt = nlohmann::json::parse(storeReceipt, nullptr, false);
    if (!receipt.is_object())
    {
        throw ReceiptError("receipt is not a JSON object");
    }
    DevReceipt parsed{RequiredText(receipt, "productId"), RequiredText(receipt, "transactionId")};
    if (!transactionField.empty() && transactionField != parsed.transactionId)
    {
        throw ReceiptError("transaction id does not match the receipt");
    }
    return parsed;
}

} // namespace Tessel::DevServer
