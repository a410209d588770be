#pragma once

#include <string>

namespace Tessel
{

// The store of a development build: it sells every product at once and hands out the receipt
// document that the engine's purchase facility would, in the form the development server
// checks (a JSON object {"productId", "transactionId"} as the store's receipt). On platform 1
// the document's "Payload" is that receipt; on platform 2 it is the store's
// {"json": receipt, "signature"}. Each purchase gets a new random transaction id.
class DevelopmentStore
{
public:
    struct Receipt
    {
        std::string ProductId;
        std::string TransactionId;
        // The receipt document handed to the purchase validation.
        std::string Document;
    };

    // The receipt of one purchase of the product on the platform (VantorSettings::PlatformId).
    static Receipt Purchase(const std::string& productId, int platformId);
};

} // namespace Tessel
