/*
 * Encrypts and decrypts byte arrays through OpenSSL's EVP functions and supplies random bytes.
 * Encrypt and Decrypt hash the key bytes with DeriveKey and pass the digest to Transform, which
 * does the cipher work. The fetched algorithms are shared by all calls, while every Transform has
 * its own context, so no counter position carries over from one call to the next. A failing
 * library call ends in an exception.
 */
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

// The algorithms, fetched from the provider once instead of on every use.
const EVP_MD* Sha256()
{
    // Initialised once, even when several threads arrive together, and released at program exit. A
    // failed fetch leaves null for the rest of the run, which DeriveKey checks for.
    static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> digest(
        EVP_MD_fetch(nullptr, "SHA256", nullptr), &EVP_MD_free);
    return digest.get();
}

const EVP_CIPHER* Aes256Ctr()
{
    static const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(
        EVP_CIPHER_fetch(nullptr, "AES-256-CTR", nullptr), &EVP_CIPHER_free);
    return cipher.get();
}

std::array<std::uint8_t, BlockSize> CounterBlock(const Aes256CtrEncryptor::Bytes& iv)
{
    std::array<std::uint8_t, BlockSize> block{};
    // Stops at the shorter of the two: a 12-byte IV fills bytes 0 to 11 and leaves 12 to 15 at
    // zero.
    for (std::size_t i = 0; i < block.size() && i < iv.size(); ++i)
    {
        block[i] = iv[i];
    }
    return block;
}

} // namespace

Aes256CtrEncryptor::Key Aes256CtrEncryptor::DeriveKey(const Bytes& keyBytes)
{
    Key key{};
    unsigned int length = 0;
    // The digest is written straight into the key, which fits because SHA-256 gives exactly 32
    // bytes.
    if (!Sha256() ||
        EVP_Digest(keyBytes.data(), keyBytes.size(), key.data(), &length, Sha256(), nullptr) != 1)
    {
        throw std::runtime_error("Aes256CtrEncryptor: SHA-256 failed");
    }
    return key;
}

Aes256CtrEncryptor::Bytes Aes256CtrEncryptor::Encrypt(const Bytes& plainBytes, const Bytes& keyBytes,
                                                      const Bytes& iv)
{
    return Transform(plainBytes, DeriveKey(keyBytes), iv);
}

Aes256CtrEncryptor::Bytes Aes256CtrEncryptor::Decrypt(const Bytes& cipherBytes, const Bytes& keyBytes,
                                                      const Bytes& iv)
{
    // Counter mode XORs the data with a keystream, so applying it a second time restores the plain
    // bytes.
    return Transform(cipherBytes, DeriveKey(keyBytes), iv);
}

Aes256CtrEncryptor::Bytes Aes256CtrEncryptor::Transform(const Bytes& input, const Key& key, const Bytes& iv)
{
    // The same key and IV give the same keystream, so each message under one key needs its own IV.
    const auto counter = CounterBlock(iv);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    Bytes output(input.size());
    int written = 0;
    int finalWritten = 0;
    // The order is fixed: init sets key and counter, update transforms the bytes, final closes the
    // run. Counter mode has no padding, so final adds nothing and the output stays at the input's
    // size.
    if (!context ||
        EVP_EncryptInit_ex(context.get(), Aes256Ctr(), nullptr, key.data(), counter.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), output.data(), &written, input.data(),
                          static_cast<int>(input.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
    {
        throw std::runtime_error("Aes256CtrEncryptor: AES-256-CTR failed");
    }
    return output;
}

Aes256CtrEncryptor::Bytes Aes256CtrEncryptor::GenerateIV(int length)
{
    if (length < 0)
    {
        throw std::invalid_argument("Aes256CtrEncryptor: negative length");
    }
    Bytes bytes(static_cast<std::size_t>(length));
    // A length of 0 answers an empty array without asking the generator.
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
