#pragma once

#include <stdexcept>
#include <string>

namespace Courier
{

// An error that the storage or identity service itself reported (an answer with an error
// status), as opposed to a network failure, a time-out or a cancellation. what() is
// "<ErrorCode>: <service message>" (or the status line when the answer has no error body).
class AmazonServiceException : public std::runtime_error
{
public:
    AmazonServiceException(std::string errorCode, const std::string& message, long statusCode)
        : std::runtime_error(message), _errorCode(std::move(errorCode)), _statusCode(statusCode)
    {
    }
    // The service's error code, e.g. "NoSuchKey" or "NotAuthorizedException"; may be empty.
    const std::string& ErrorCode() const { return _errorCode; }
    long StatusCode() const { return _statusCode; }

private:
    std::string _errorCode;
    long _statusCode;
};

} // namespace Courier
