#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tessel::DevServer
{

class ReceiptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The store receipt this server accepts in place of a real store's: the text that the client
// sends in "rcpt" is a JSON object {"productId": "...", "transactionId": "..."} with two
// non-empty strings. With a store key, it must carry the development store's signature
// (DevelopmentStore::Signature): in "gsig", or as the receipt's member "signature" when "gsig"
// is empty (platform 1).
struct DevReceipt
{
    std::string productId;
    std::string transactionId;

    // storeReceipt is the "rcpt" field, transactionField the "tr" field: when "tr" is not
    // empty it must name the receipt's transaction; signatureField is "gsig". Anything else,
    // and a signature that is not the store key's, is a ReceiptError.
    static DevReceipt Parse(std::string_view storeReceipt, std::string_view transactionField,
                            std::string_view signatureField = {}, std::string_view storeKey = {});
};

} // namespace Tessel::DevServer
