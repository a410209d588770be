#include "tools/devserver/detail/RandomIds.h"

#include "server_client/Aes256CtrEncryptor.h"

#include <string_view>

namespace Tessel::DevServer::detail
{

namespace
{
// Maps random bytes onto an alphabet of 32 or fewer characters that divides 256 evenly.
std::string FromAlphabet(std::string_view alphabet, int length)
{
    std::string text;
    for (auto byte : ZQ::Aes256CtrEncryptor::GenerateRandom(length))
    {
        text += alphabet[byte % alphabet.size()];
    }
    return text;
}
} // namespace

std::string RandomIds::Hex(int byteCount)
{
    return FromAlphabet("0123456789abcdef", byteCount * 2);
}

std::string RandomIds::Digits(int digitCount)
{
    // Rejection keeps the digits uniform: 250 is the largest multiple of 10 below 256.
    std::string digits;
    while (static_cast<int>(digits.size()) < digitCount)
    {
        for (auto byte : ZQ::Aes256CtrEncryptor::GenerateRandom(digitCount))
        {
            bool leading = digits.empty();
            if (byte < 250 && !(leading && byte % 10 == 0) && static_cast<int>(digits.size()) < digitCount)
            {
                digits += static_cast<char>('0' + byte % 10);
            }
        }
    }
    return digits;
}

std::string RandomIds::Code(int length)
{
    return FromAlphabet("ABCDEFGHJKLMNPQRSTUVWXYZ23456789", length);
}

} // namespace Tessel::DevServer::detail
