/*
 * Turns the client's receipt text into a product id and a transaction id, or throws ReceiptError.
 * The JSON shape is checked first, then the two ids, the separate transaction field and last the
 * signature, which is computed from the ids just read.
 */
#include "tools/devserver/DevReceipt.h"

#include "services/Shop/DevelopmentStore.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <nlohmann/json.hpp>

namespace Tessel::DevServer
{

namespace
{
std::string RequiredText(const nlohmann::json& receipt, const char* member)
{
    auto found = receipt.find(member);
    // The type is tested before get, so a number or null is reported like a missing member, not as
    // a JSON type error.
    if (found == receipt.end() || !found->is_string() || found->get<std::string>().empty())
    {
        throw ReceiptError(fmt::format("receipt has no \"{}\"", member));
    }
    return found->get<std::string>();
}
} // namespace

DevReceipt DevReceipt::Parse(std::string_view storeReceipt, std::string_view transactionField,
                             std::string_view signatureField, std::string_view storeKey)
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
    if (!storeKey.empty())
    {
        const auto member = receipt.find("signature");
        // A non-empty signature field wins over the receipt's own member; with neither, an empty
        // string goes on to the comparison.
        const std::string signature = !signatureField.empty() ? std::string(signatureField)
                                      : member != receipt.end() && member->is_string() ? member->get<std::string>()
                                                                                       : std::string();
        const auto expected = DevelopmentStore::Signature(storeKey, parsed.productId, parsed.transactionId);
        // CRYPTO_memcmp reads the same length from both sides, so the sizes must match first. Its
        // running time does not depend on where the bytes differ.
        if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        {
            throw ReceiptError("the receipt is not signed by the development store");
        }
    }
    return parsed;
}

} // namespace Tessel::DevServer
