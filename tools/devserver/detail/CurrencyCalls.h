#pragma once

#include "tools/devserver/detail/ApiCall.h"

namespace Tessel::DevServer::detail
{

// Purchases, spends, free-currency grants and gift receipts. Every refusal leaves the
// balances as they were.
class CurrencyCalls
{
public:
    // Credits the product of a dev receipt; a transaction seen before is refused with 5024,
    // a receipt that does not parse or names no known product with 5021.
    static void ValidatePaidCurrency(ApiCall& call);
    // Takes both amounts off the balances; more than a balance holds is refused with 5022.
    static void ConsumeCurrency(ApiCall& call);
    // Credits the listed grants; if any grant id was used before, nothing is granted and
    // the call is refused with 5023 and the duplicates.
    static void GetFreeCurrency(ApiCall& call);
    // Credits the listed gifts of the catalog; if any was received before, nothing is
    // received and the call is refused with 5025 and the duplicates.
    static void ReceiveFreeCurrency(ApiCall& call);
};

} // namespace Tessel::DevServer::detail
