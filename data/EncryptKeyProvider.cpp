#include "data/EncryptKeyProvider.h"

#include "engine/Files/Settings.h"
#include "shared/CredentialsObfuscator/Obfuscation.h"

#include <cstdint>
#include <vector>

namespace Tessel
{

namespace
{
// The scrambled storage credential and the parameters that turn it back.
const std::vector<std::uint8_t> StorageTangle{
    0xCA, 0xDE, 0xE8, 0xC3, 0x90, 0xD3, 0x93, 0xE7, 0xE5, 0xE5, 0xD4, 0xD6, 0xC2, 0xE3, 0x97, 0x90,
    0xD5, 0xFF, 0xE0, 0xD1, 0x95, 0xA2, 0xF4, 0xDC, 0xEA, 0x96, 0xC8, 0xC2, 0xE1, 0xE7, 0x99, 0xCD,
};
const std::vector<int> StorageNoiseIndexes{3, 8, 14, 21, 8, 27, 30};
constexpr std::uint8_t StorageNoise = 0x5D;
constexpr std::uint8_t StorageFoundationKey = 0xA6;

std::string BuiltInKey()
{
    auto plain = CredentialsObfuscator::Obfuscation::DoObfuscate(
        StorageTangle, static_cast<int>(StorageTangle.size()), StorageNoiseIndexes, StorageNoise,
        StorageFoundationKey);
    return std::string(plain.begin(), plain.end());
}
} // namespace

std::string EncryptKeyProvider::ProvideEncryptKey() const
{
    return Engine::Settings::Instance().GetString("database.key", BuiltInKey());
}

} // namespace Tessel
