#include "server_client/Domain/Currency/CurrencyBalanceResponse.h"

#include "server_client/Domain/ResponseParamKey.h"

namespace ZQ::Vantor::Domain
{

CurrencyBalanceResponse CurrencyBalanceResponse::Decode(const ResponseReader& reader)
{
    using Key = ResponseParamKey;
    return CurrencyBalanceResponse(reader.Required(Key::Td), reader.LastItemInt(Key::Cn),
                                   reader.LastItemInt(Key::Fcn), reader.Decrypted(Key::Tn));
}

} // namespace ZQ::Vantor::Domain
