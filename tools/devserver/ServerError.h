#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Tessel::DevServer
{

// The "_errCode" values this server answers with.
enum class ErrorCode : int
{
    InternalServerError = 5001,
    TokenError = 5003,
    LoginTokenError = 5004,
    IapError = 5021,
    SpendCoinError = 5022,
    AcquireCoinError = 5023,
    IapDuplicateError = 5024,
    ReceiveCoinError = 5025,
    MigrationNotFoundError = 5031,
    MigrationInputUserError = 5032,
    MigrationValidateError = 5033,
};

// A refused call: becomes an answer with "_errCode", "_errMsg" and, when params is an
// array, the encrypted "_params" list. A call that throws it changes no state.
class ServerError : public std::runtime_error
{
public:
    ServerError(ErrorCode code, const std::string& message, nlohmann::json params = nullptr)
        : std::runtime_error(message), _code(code), _params(std::move(params))
    {
    }

    ErrorCode Code() const { return _code; }
    const nlohmann::json& Params() const { return _params; }

private:
    ErrorCode _code;
    nlohmann::json _params;
};

} // namespace Tessel::DevServer
