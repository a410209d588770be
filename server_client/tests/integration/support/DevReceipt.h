#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The receipt document of a development-server purchase on platform 2: the engine's document
// whose "Payload" holds the store's {"json", "signature"}, "json" naming product and
// transaction.
inline std::string DevReceipt(const std::string& productId, const std::string& transactionId)
{
    const nlohmann::json store{{"productId", productId}, {"transactionId", transactionId}};
    const nlohmann::json payload{{"json", store.dump()}, {"signature", "dev"}};
    return nlohmann::json{{"Payload", payload.dump()}}.dump();
}
