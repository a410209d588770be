#pragma once

#include "server_client/Domain/ErrorType.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Tessel::DevServer
{

using ZQ::Vantor::Domain::ErrorType;

// A refused call: becomes an answer with "_errCode", "_errMsg" and, when params is an
// array, the encrypted "_params" list. A call that throws it changes no state.
class ServerError : public std::runtime_error
{
public:
    ServerError(ErrorType code, const std::string& message, nlohmann::json params = nullptr)
        : std::runtime_error(message), _code(code), _params(std::move(params))
    {
    }

    ErrorType Code() const { return _code; }
    const nlohmann::json& Params() const { return _params; }

private:
    ErrorType _code;
    nlohmann::json _params;
};

} // namespace Tessel::DevServer
