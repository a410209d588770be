#include "services/Shop/DevelopmentStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace Tessel
{

namespace
{
std::string NewTransactionId()
{
    std::array<unsigned char, 12> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    {
        throw std::runtime_error("no random bytes for a transaction id");
    }
    std::string id = "DEV-";
    for (unsigned char byte : bytes)
    {
        id += fmt::format("{:02X}", byte);
    }
    return id;
}
} // namespace

DevelopmentStore::Receipt DevelopmentStore::Purchase(const std::string& productId, int platformId)
{
    Receipt receipt{productId, NewTransactionId(), {}};
    const auto store = nlohmann::json{{"productId", productId}, {"transactionId", receipt.TransactionId}}.dump();
    const auto payload =
        platformId == 1 ? store : nlohmann::json{{"json", store}, {"signature", "development"}}.dump();
    receipt.Document = nlohmann::json{{"Payload", payload}}.dump();
    return receipt;
}

} // namespace Tessel
