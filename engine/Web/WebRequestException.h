#pragma once

#include "engine/Web/WebRequest.h"

#include <stdexcept>
#include <string>

namespace Engine
{

// A web request that ended with a connection, protocol or data-processing error; what() is
// the request's Error() text.
class WebRequestException : public std::runtime_error
{
public:
    WebRequestException(WebRequestResult result, long responseCode, const std::string& error)
        : std::runtime_error(error), _result(result), _responseCode(responseCode)
    {
    }
    WebRequestResult Result() const { return _result; }
    long ResponseCode() const { return _responseCode; }

private:
    WebRequestResult _result;
    long _responseCode;
};

} // namespace Engine
