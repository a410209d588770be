#include "server_client/VantorSettings.h"

#include "engine/Files/Settings.h"
#include "shared/CredentialsObfuscator/Obfuscation.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace ZQ::Vantor
{

namespace
{
// The built-in server key, scrambled.
const std::vector<std::uint8_t> ServerKeyTable{
    0xAD, 0xBE, 0x8D, 0xF7, 0xF4, 0xF0, 0xB0, 0x8F, 0xF4, 0xF2, 0xAB, 0x88, 0x88, 0xBE, 0xB7, 0xB7,
    0x8A, 0x8A, 0x82, 0xFE, 0xF5, 0x91, 0xB3, 0x9F, 0xFE, 0xBE, 0xAA, 0x8C, 0xAA, 0x99, 0x87, 0x91,
};
const std::vector<int> ServerKeyNoiseIndexes{2, 5, 11, 17, 23, 29, 5};
constexpr std::uint8_t ServerKeyNoise = 0x3B;
constexpr std::uint8_t ServerKeyFoundation = 0xC6;
constexpr int ServerKeyBlockSize = 32;

int IntSetting(const char* key, int fallback)
{
    const auto value = Engine::Settings::Instance().GetInt(key, fallback);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    {
        throw Engine::SettingsError(fmt::format("setting \"{}\" is out of range", key));
    }
    return static_cast<int>(value);
}
} // namespace

std::string VantorSettings::BaseUrl()
{
    return Engine::Settings::Instance().GetString("server.baseUrl", "http://127.0.0.1:8080");
}

std::string VantorSettings::ServerKey()
{
    auto& settings = Engine::Settings::Instance();
    return settings.Has("server.serverKey") ? settings.GetString("server.serverKey", "") : BuiltInServerKey();
}

int VantorSettings::PlatformId()
{
    return IntSetting("server.platformId", 2);
}

int VantorSettings::MaxRetryCount()
{
    return IntSetting("server.maxRetryCount", 3);
}

int VantorSettings::RetryIntervalMilliseconds()
{
    return IntSetting("server.retryIntervalMilliseconds", 1000);
}

double VantorSettings::TimeoutSeconds()
{
    // Time-outs are kept in whole milliseconds: a shorter one would be none.
    return Engine::Settings::Instance().GetDoubleInRange("server.timeoutSeconds", 10, MinTimeoutSeconds,
                                                         MaxTimeoutSeconds);
}

std::size_t VantorSettings::MaxAnswerBytes()
{
    const auto bytes = Engine::Settings::Instance().GetInt(
        "server.maxAnswerBytes", static_cast<long long>(VantorClientConfig::DefaultMaxAnswerBytes));
    if (bytes < 1 || bytes > static_cast<long long>(MaxAnswerBytesLimit))
    {
        throw Engine::SettingsError(
            fmt::format("setting \"server.maxAnswerBytes\" must be from 1 to {}", MaxAnswerBytesLimit));
    }
    return static_cast<std::size_t>(bytes);
}

std::string VantorSettings::CaFile()
{
    return Engine::Settings::Instance().GetString("server.caFile", "");
}

std::string VantorSettings::BuiltInServerKey()
{
    const auto plain = CredentialsObfuscator::Obfuscation::DoObfuscate(
        ServerKeyTable, ServerKeyBlockSize, ServerKeyNoiseIndexes, ServerKeyNoise, ServerKeyFoundation);
    return {plain.begin(), plain.end()};
}

VantorClientConfig VantorSettings::CreateConfig(std::shared_ptr<Engine::ILogger> logger)
{
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(TimeoutSeconds()));
    return VantorClientConfig(MaxRetryCount(), RetryIntervalMilliseconds(), BaseUrl(), timeout,
                              std::move(logger), IvLength, ServerKey(), PlatformId(), MaxAnswerBytes());
}

} // namespace ZQ::Vantor
