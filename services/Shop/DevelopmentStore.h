#pragma once

#include <string>
#include <string_view>

namespace Tessel
{

// The store of a development build: it sells every product at once and hands out the receipt
// document that the engine's purchase facility would, signed so that the development server can
// tell it from a made-up one. The store's receipt is the JSON object {"productId",
// "transactionId"}; its signature is the lowercase hex HMAC-SHA256 under the store's key of
// "{productId}\n{transactionId}". On platform 1 the document's "Payload" is the receipt with the
// signature as its member "signature"; on platform 2 it is the store's {"json": receipt,
// "signature"}. Each purchase gets a new random transaction id.
class DevelopmentStore
{
public:
    // The setting holding the store's key, shared with the development server (--store-key).
    static constexpr const char* KeySetting = "store.developmentKey";

    struct Receipt
    {
        std::string ProductId;
        std::string TransactionId;
        // The receipt document handed to the purchase validation.
        std::string Document;
    };

    // The receipt of one purchase of the product on the platform, signed with the key.
    static Receipt Purchase(const std::string& productId, int platformId, std::string_view storeKey);
    static std::string Signature(std::string_view storeKey, std::string_view productId,
                                 std::string_view transactionId);
};

} // namespace Tessel
