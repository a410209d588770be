#pragma once

#include "delivery/Storage/AwsClientConfig.h"

#include <memory>
#include <string>

namespace Courier
{

// The object-storage settings of the program ("storage.*"), each with its built-in default:
// the real regional endpoints of the Tokyo region, virtual-hosted-style addressing, and the
// identity pool kept scrambled (turned back only when read, never logged).
class StorageSettings
{
public:
    static std::string S3Endpoint(); // storage.s3Endpoint, "https://s3.ap-northeast-1.amazonaws.com"
    static std::string
    IdentityEndpoint(); // storage.identityEndpoint, "https://cognito-identity.ap-northeast-1.amazonaws.com"
    static std::string IdentityPoolId(); // storage.identityPoolId, built in, scrambled
    // storage.pathStyle, false: "<endpoint>/<bucket>/<key>" instead of "<bucket>.<endpoint host>/<key>",
    // for local peers that serve every bucket on one host.
    static bool PathStyle();
    static std::string Bucket();      // storage.bucket, "tessel-vantor-storage"
    static std::string Environment(); // storage.environment, "prd"

    static int MaxRetryCount();             // storage.maxRetryCount, 3
    static int RetryIntervalMilliseconds(); // storage.retryIntervalMilliseconds, 1000
    static double TimeoutSeconds();         // storage.timeoutSeconds, 10; from 0.001 to 600

    static std::string BuiltInIdentityPoolId();

    // The client configuration from the values above, logging to the given logger.
    static std::shared_ptr<const AwsClientConfig> CreateConfig(std::shared_ptr<Engine::ILogger> logger);
};

} // namespace Courier
