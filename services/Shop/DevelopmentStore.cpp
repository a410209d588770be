#include "services/Shop/DevelopmentStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace Tessel
{

namespace
{
std::string Hex(const unsigned char* bytes, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
    {
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

std::string NewTransactionId()
{
    std::array<unsigned char, 12> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    {
        throw std::runtime_error("no random bytes for a transaction id");
    }
    return "DEV-" + Hex(bytes.data(), bytes.size());
}
} // namespace

std::string DevelopmentStore::Signature(std::string_view storeKey, std::string_view productId,
                                        std::string_view transactionId)
{
    const auto text = fmt::format("{}\n{}", productId, transactionId);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), storeKey.data(), static_cast<int>(storeKey.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &length))
    {
        throw std::runtime_error("the receipt cannot be signed");
    }
    return Hex(digest.data(), length);
}

DevelopmentStore::Receipt DevelopmentStore::Purchase(const std::string& productId, int platformId,
                                                     std::string_view storeKey)
{
    Receipt receipt{productId, NewTransactionId(), {}};
    const auto signature = Signature(storeKey, productId, receipt.TransactionId);
    nlohmann::json store{{"productId", productId}, {"transactionId", receipt.TransactionId}};
    std::string payload;
    if (platformId == 1)
    {
        store["signature"] = signature;
        payload = store.dump();
    }
    else
    {
        payload = nlohmann::json{{"json", store.dump()}, {"signature", signature}}.dump();
    }
    receipt.Document = nlohmann::json{{"Payload", payload}}.dump();
    return receipt;
}

} // namespace Tessel
