#include "services/Migration/CryptPlayerPrefs.h"

#include "engine/Files/PlayerPrefs.h"
#include "engine/Files/Settings.h"
#include "engine/Log/Log.h"
#include "server_client/Aes256CtrEncryptor.h"
#include "server_client/Domain/Base64.h"
#include "shared/CredentialsObfuscator/Obfuscation.h"

#include <openssl/evp.h>

#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Tessel
{

namespace
{
using Bytes = std::vector<std::uint8_t>;
constexpr int NonceBytes = 12;
constexpr int TagBytes = 16;

// The built-in preferences key, scrambled.
const Bytes PrefsKeyTable{
    0x1E, 0x6D, 0x03, 0x2B, 0x68, 0x16, 0x37, 0x63, 0x0C, 0x05, 0x6E, 0x0E, 0x34, 0x62, 0x08, 0x1F,
    0x6B, 0x11, 0x2D, 0x6C, 0x12, 0x29, 0x4E, 0x10, 0x3E, 0x6F, 0x0A, 0x3C, 0x4D, 0x1D, 0x20, 0x7B,
};
const std::vector<int> PrefsKeyNoiseIndexes{0, 4, 9, 15, 22, 28, 4};
constexpr std::uint8_t PrefsKeyNoise = 0x27;
constexpr std::uint8_t PrefsKeyFoundation = 0x5A;

Bytes CipherKey()
{
    auto& settings = Engine::Settings::Instance();
    std::string text;
    if (settings.Has("migration.prefsKey"))
    {
        text = settings.GetString("migration.prefsKey", "");
    }
    else
    {
        const auto plain = CredentialsObfuscator::Obfuscation::DoObfuscate(
            PrefsKeyTable, static_cast<int>(PrefsKeyTable.size()), PrefsKeyNoiseIndexes, PrefsKeyNoise,
            PrefsKeyFoundation);
        text.assign(plain.begin(), plain.end());
    }
    Bytes key(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (text.empty() || EVP_Digest(text.data(), text.size(), key.data(), &length, EVP_sha256(), nullptr) != 1)
    {
        throw std::runtime_error("the setting migration.prefsKey is empty");
    }
    key.resize(length);
    return key;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext()
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
    {
        throw std::bad_alloc();
    }
    return context;
}

std::string Encrypt(std::string_view key, std::string_view plain)
{
    const auto cipherKey = CipherKey();
    auto nonce = ZQ::Aes256CtrEncryptor::GenerateRandom(NonceBytes);
    Bytes sealed(nonce.begin(), nonce.end());
    sealed.resize(NonceBytes + plain.size() + TagBytes);
    auto context = NewContext();
    int length = 0;
    const bool ok =
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, cipherKey.data(), nonce.data()) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(key.data()),
                          static_cast<int>(key.size())) == 1 &&
        EVP_EncryptUpdate(context.get(), sealed.data() + NonceBytes, &length,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), sealed.data() + NonceBytes + length, &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagBytes,
                            sealed.data() + NonceBytes + plain.size()) == 1;
    if (!ok)
    {
        throw std::runtime_error("CryptPlayerPrefs: encryption failed");
    }
    return ZQ::Vantor::Domain::Base64::Encode(sealed);
}

std::optional<std::string> Decrypt(std::string_view key, std::string_view stored)
{
    Bytes sealed;
    try
    {
        sealed = ZQ::Vantor::Domain::Base64::Decode(stored);
    }
    catch (const std::invalid_argument&)
    {
        return std::nullopt;
    }
    if (sealed.size() < NonceBytes + TagBytes)
    {
        return std::nullopt;
    }
    const auto cipherKey = CipherKey();
    const auto textSize = sealed.size() - NonceBytes - TagBytes;
    std::string plain(textSize, '\0');
    auto context = NewContext();
    int length = 0;
    const bool ok =
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, cipherKey.data(), sealed.data()) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(key.data()),
                          static_cast<int>(key.size())) == 1 &&
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                          sealed.data() + NonceBytes, static_cast<int>(textSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagBytes,
                            sealed.data() + NonceBytes + textSize) == 1 &&
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + length,
                            &length) == 1;
    if (!ok)
    {
        return std::nullopt;
    }
    return plain;
}

std::optional<std::string> Read(std::string_view key)
{
    if (!Engine::PlayerPrefs::HasKey(key))
    {
        return std::nullopt;
    }
    auto plain = Decrypt(key, Engine::PlayerPrefs::GetString(key));
    if (!plain)
    {
        Engine::Log::Warning("CryptPlayerPrefs: the value of \"" + std::string(key) + "\" cannot be read");
    }
    return plain;
}
} // namespace

void CryptPlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    Engine::PlayerPrefs::SetString(key, Encrypt(key, value));
}

std::string CryptPlayerPrefs::GetString(std::string_view key, std::string_view fallback)
{
    return Read(key).value_or(std::string(fallback));
}

void CryptPlayerPrefs::SetLong(std::string_view key, std::int64_t value)
{
    SetString(key, std::to_string(value));
}

std::int64_t CryptPlayerPrefs::GetLong(std::string_view key, std::int64_t fallback)
{
    const auto text = Read(key);
    std::int64_t value = 0;
    if (!text ||
        std::from_chars(text->data(), text->data() + text->size(), value).ptr !=
            text->data() + text->size() ||
        text->empty())
    {
        return fallback;
    }
    return value;
}

bool CryptPlayerPrefs::HasKey(std::string_view key)
{
    return Engine::PlayerPrefs::HasKey(key);
}

void CryptPlayerPrefs::DeleteKey(std::string_view key)
{
    Engine::PlayerPrefs::DeleteKey(key);
}

void CryptPlayerPrefs::Save()
{
    Engine::PlayerPrefs::Save();
}

} // namespace Tessel
