#include "server_client/Domain/Encryptor.h"

#include "server_client/Aes256CtrEncryptor.h"
#include "server_client/Domain/Base64.h"
#include "server_client/Domain/Utf8.h"

#include <stdexcept>

namespace ZQ::Vantor::Domain
{

namespace
{
Aes256CtrEncryptor::Bytes BytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}
} // namespace

Encryptor::Encryptor(int ivLength, std::string serverKey)
    : _ivLength(ivLength), _key(Aes256CtrEncryptor::DeriveKey(BytesOf(serverKey)))
{
    if (_ivLength < 0)
    {
        throw std::invalid_argument("Encryptor: the IV length must not be negative");
    }
}

std::string Encryptor::Encrypt(std::string_view plainText) const
{
    if (plainText.empty())
    {
        return {};
    }
    auto combined = Aes256CtrEncryptor::GenerateIV(_ivLength);
    const auto cipher = Aes256CtrEncryptor::Transform(BytesOf(plainText), _key, combined);
    combined.insert(combined.end(), cipher.begin(), cipher.end());
    return Base64::Encode(combined);
}

std::string Encryptor::Decrypt(std::string_view srcText) const
{
    if (srcText.empty())
    {
        return {};
    }
    const auto combined = Base64::Decode(srcText);
    const auto ivLength = static_cast<std::size_t>(_ivLength);
    if (combined.size() < ivLength)
    {
        throw std::invalid_argument("Encryptor: the encrypted value is shorter than its IV");
    }
    const Aes256CtrEncryptor::Bytes iv(combined.begin(), combined.begin() + ivLength);
    const Aes256CtrEncryptor::Bytes cipher(combined.begin() + ivLength, combined.end());
    const auto plain = Aes256CtrEncryptor::Transform(cipher, _key, iv);
    std::string text(plain.begin(), plain.end());
    if (!Utf8::IsValid(text))
    {
        throw std::invalid_argument("Encryptor: the decrypted value is not UTF-8 text");
    }
    return text;
}

} // namespace ZQ::Vantor::Domain
