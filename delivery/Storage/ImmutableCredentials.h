#pragma once

#include <chrono>
#include <string>

namespace Courier
{

// One set of temporary storage credentials from the identity pool. Secret values: never
// logged, shown or written to a file.
struct ImmutableCredentials
{
    std::string AccessKeyId;
    std::string SecretKey;
    std::string Token;
    std::chrono::system_clock::time_point Expiration;
};

} // namespace Courier
