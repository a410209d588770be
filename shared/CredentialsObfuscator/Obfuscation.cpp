#include "shared/CredentialsObfuscator/Obfuscation.h"

#include "engine/Log/Log.h"

namespace CredentialsObfuscator
{

std::vector<std::uint8_t> Obfuscation::DoObfuscate(const std::vector<std::uint8_t>& data, int blockSize,
                                                   const std::vector<int>& noiseIndexes, std::uint8_t noise,
                                                   std::uint8_t foundationKey)
{
    if (static_cast<long long>(data.size()) < blockSize)
    {
        Engine::Log::Error("invalid blockSize, must data.length or lass");
        return {};
    }
    auto result = data;
    for (int index : noiseIndexes)
    {
        if (index >= 0 && static_cast<std::size_t>(index) < result.size())
        {
            result[index] ^= noise;
        }
    }
    for (auto& byte : result)
    {
        byte ^= foundationKey;
    }
    return result;
}

} // namespace CredentialsObfuscator
