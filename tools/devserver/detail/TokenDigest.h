#pragma once

#include <string>
#include <string_view>

namespace Tessel::DevServer::detail
{

// Tokens are kept only as digests, so the state file holds no usable credential.
class TokenDigest
{
public:
    // Lower-case hex SHA-256 of the token; empty for an empty token, which matches nothing.
    static std::string Of(std::string_view token);
};

} // namespace Tessel::DevServer::detail
