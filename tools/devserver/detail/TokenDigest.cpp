#include "tools/devserver/detail/TokenDigest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Tessel::DevServer::detail
{

std::string TokenDigest::Of(std::string_view token)
{
    if (token.empty())
    {
        return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    {
        throw std::runtime_error("SHA-256 failed");
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 15];
    }
    return text;
}

} // namespace Tessel::DevServer::detail
