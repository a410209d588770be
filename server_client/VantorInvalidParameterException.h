#pragma once

#include <stdexcept>
#include <string>

namespace Vantor
{

// A request parameter that must be present (user id, access token, login token) is empty;
// raised before anything is sent. Token is the rejected value.
class VantorInvalidParameterException : public std::runtime_error
{
public:
    VantorInvalidParameterException(const std::string& message, std::string token)
        : std::runtime_error(message), _token(std::move(token))
    {
    }
    const std::string& Token() const { return _token; }

private:
    std::string _token;
};

} // namespace Vantor
