#include "delivery/Storage/StorageSettings.h"

#include "engine/Files/Settings.h"
#include "shared/CredentialsObfuscator/Obfuscation.h"

#include <cstdint>
#include <vector>

namespace Courier
{

namespace
{
// The built-in identity pool id, scrambled.
const std::vector<std::uint8_t> IdentityPoolTable{
    0xF2, 0xAD, 0xBE, 0xFD, 0xFC, 0xE1, 0xE7, 0xFB, 0xF6, 0xF2, 0xE0, 0xE7, 0xBE, 0xEC, 0xA9, 0xA6, 0xF0,
    0xA2, 0xF5, 0xA4, 0xBC, 0xA1, 0xF6, 0xBE, 0xAA, 0xA0, 0xF7, 0xE9, 0xBE, 0xA7, 0xF1, 0xAB, 0xF6, 0xF0,
    0xF2, 0xA5, 0xF5, 0xA3, 0xBE, 0xA1, 0xF7, 0xEA, 0xA2, 0xF0, 0xAA, 0xF6, 0xA7, 0xF1, 0xAB, 0xA6, 0xA0,
};
const std::vector<int> IdentityPoolNoiseIndexes{1, 6, 13, 20, 27, 33, 41, 6};
constexpr std::uint8_t IdentityPoolNoise = 0x4E;
constexpr std::uint8_t IdentityPoolFoundationKey = 0x93;
} // namespace

std::string StorageSettings::S3Endpoint()
{
    return Engine::Settings::Instance().GetString("storage.s3Endpoint",
                                                  "https://s3.ap-northeast-1.amazonaws.com");
}

std::string StorageSettings::IdentityEndpoint()
{
    return Engine::Settings::Instance().GetString("storage.identityEndpoint",
                                                  "https://cognito-identity.ap-northeast-1.amazonaws.com");
}

std::string StorageSettings::IdentityPoolId()
{
    auto& settings = Engine::Settings::Instance();
    return settings.Has("storage.identityPoolId") ? settings.GetString("storage.identityPoolId", "")
                                                  : BuiltInIdentityPoolId();
}

bool StorageSettings::PathStyle()
{
    return Engine::Settings::Instance().GetBool("storage.pathStyle", false);
}

std::string StorageSettings::Bucket()
{
    return Engine::Settings::Instance().GetString("storage.bucket", "tessel-vantor-storage");
}

std::string StorageSettings::Environment()
{
    return Engine::Settings::Instance().GetString("storage.environment", "prd");
}

int StorageSettings::MaxRetryCount()
{
    return Engine::Settings::Instance().GetInt32("storage.maxRetryCount", 3);
}

int StorageSettings::RetryIntervalMilliseconds()
{
    return Engine::Settings::Instance().GetInt32("storage.retryIntervalMilliseconds", 1000);
}

double StorageSettings::TimeoutSeconds()
{
    // Time-outs are kept in whole milliseconds: a shorter one would be none.
    return Engine::Settings::Instance().GetDoubleInRange("storage.timeoutSeconds", 10, 0.001, 600);
}

std::shared_ptr<const AwsClientConfig> StorageSettings::CreateConfig(std::shared_ptr<Engine::ILogger> logger)
{
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(TimeoutSeconds()));
    return std::make_shared<AwsClientConfig>(MaxRetryCount(), RetryIntervalMilliseconds(), IdentityPoolId(),
                                             timeout, std::move(logger));
}

std::string StorageSettings::BuiltInIdentityPoolId()
{
    const auto plain = CredentialsObfuscator::Obfuscation::DoObfuscate(
        IdentityPoolTable, static_cast<int>(IdentityPoolTable.size()), IdentityPoolNoiseIndexes,
        IdentityPoolNoise, IdentityPoolFoundationKey);
    return {plain.begin(), plain.end()};
}

} // namespace Courier
