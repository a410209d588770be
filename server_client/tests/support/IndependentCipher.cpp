#include "IndependentCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

namespace
{
constexpr std::size_t IvLength = 16;

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}
} // namespace

IndependentCipher::IndependentCipher(std::string key) : _key(std::move(key)) {}

std::string IndependentCipher::Crypt(std::string_view iv, std::string_view input) const
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(Bytes(_key), _key.size(), digest);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    std::string output(input.size(), '\0');
    int written = 0;
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_ctr(), nullptr, digest, Bytes(iv)) != 1 ||
        EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                          Bytes(input), static_cast<int>(input.size())) != 1)
    {
        throw std::runtime_error("IndependentCipher: OpenSSL failed");
    }
    return output;
}

std::string IndependentCipher::Encrypt(std::string_view plain) const
{
    if (plain.empty())
    {
        return {};
    }
    std::string iv(IvLength, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), static_cast<int>(iv.size()));
    const auto combined = iv + Crypt(iv, plain);
    std::string base64(4 * ((combined.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), Bytes(combined),
                                       static_cast<int>(combined.size()));
    base64.resize(static_cast<std::size_t>(length));
    return base64;
}

std::string IndependentCipher::Decrypt(std::string_view value) const
{
    if (value.empty())
    {
        return {};
    }
    if (value.size() % 4 != 0)
    {
        throw std::invalid_argument("IndependentCipher: not Base64");
    }
    std::string combined(value.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(combined.data()), Bytes(value),
                                       static_cast<int>(value.size()));
    if (length < 0)
    {
        throw std::invalid_argument("IndependentCipher: not Base64");
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    const auto padding = value.ends_with("==") ? 2u : value.ends_with("=") ? 1u : 0u;
    combined.resize(static_cast<std::size_t>(length) - padding);
    if (combined.size() < IvLength)
    {
        throw std::invalid_argument("IndependentCipher: shorter than the IV");
    }
    return Crypt(std::string_view(combined).substr(0, IvLength), std::string_view(combined).substr(IvLength));
}
