#include "server_client/Domain/RequestId.h"

#include "server_client/Aes256CtrEncryptor.h"

namespace ZQ::Vantor::Domain
{

std::string RequestId::New()
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (const auto byte : Aes256CtrEncryptor::GenerateRandom(16))
    {
        id += Hex[byte >> 4];
        id += Hex[byte & 15];
    }
    return id;
}

} // namespace ZQ::Vantor::Domain
