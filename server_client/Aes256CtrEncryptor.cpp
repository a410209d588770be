#include "server_client/Aes256CtrEncryptor.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace ZQ
{

namespace
{
constexpr std::size_t BlockSize = 16;

std::array<std::uint8_t, 32> DeriveKey(const Aes256CtrEncryptor::Bytes& keyBytes)
{
    std::array<std::uint8_t, 32> key{};
    unsigned int length = 0;
    if (EVP_Digest(keyBytes.data(), keyBytes.size(), key.data(), &length, EVP_sha256(), nullptr) != 1)
    {
        throw std::runtime_error("Aes256CtrEncryptor: SHA-256 failed");
    }
    return key;
}

std::array<std::uint8_t, BlockSize> CounterBlock(const Aes256CtrEncryptor::Bytes& iv)
{
    std::array<std::uint8_t, BlockSize> block{};
    for (std::size_t i = 0; i < block.size() && i < iv.size(); ++i)
    {
        block[i] = iv[i];
    }
    return block;
}

Aes256CtrEncryptor::Bytes Transform(const Aes256CtrEncryptor::Bytes& input,
                                    const Aes256CtrEncryptor::Bytes& keyBytes,
                                    const Aes256CtrEncryptor::Bytes& iv)
{
    const auto key = DeriveKey(keyBytes);
    const auto counter = CounterBlock(iv);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    Aes256CtrEncryptor::Bytes output(input.size());
    int written = 0;
    int finalWritten = 0;
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_ctr(), nullptr, key.data(), counter.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), output.data(), &written, input.data(),
                          static_cast<int>(input.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
    {
        throw std::runtime_error("Aes256CtrEncryptor: AES-256-CTR failed");
    }
    return output;
}
} // namespace

Aes256CtrEncryptor::Bytes Aes256CtrEncryptor::Encrypt(const Bytes& plainBytes, const Bytes& keyBytes,
                                                      const Bytes& iv)
{
    return Transform(plainBytes, keyBytes, iv);
}

Aes256CtrEncryptor::Bytes Aes256CtrEncryptor::Decrypt(const Bytes& cipherBytes, const Bytes& keyBytes,
                                                      const Bytes& iv)
{
    return Transform(cipherBytes, keyBytes, iv);
}

Aes256CtrEncryptor::Bytes Aes256CtrEncryptor::GenerateIV(int length)
{
    if (length < 0)
    {
        throw std::invalid_argument("Aes256CtrEncryptor: negative length");
    }
    Bytes bytes(static_cast<std::size_t>(length));
    if (length > 0 && RAND_bytes(bytes.data(), length) != 1)
    {
        throw std::runtime_error("Aes256CtrEncryptor: the secure random generator failed");
    }
    return bytes;
}

Aes256CtrEncryptor::Bytes Aes256CtrEncryptor::GenerateRandom(int length)
{
    return GenerateIV(length);
}

} // namespace ZQ
