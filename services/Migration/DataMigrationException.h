#pragma once

#include <stdexcept>
#include <string>

namespace Tessel
{

// A failure of a data-migration step, with its code. Server refusals carry 20000 + the
// server's error type (25031, 25032, 25033 have their own names); what() is the message of
// the failure it was made from.
class DataMigrationException : public std::runtime_error
{
public:
    enum class ErrorType : int
    {
        ApiRequestError = 10001,      // a web-request failure reaching the game server
        ApiTimeOut = 10002,           // a time-out of a game-server call
        ApiError = 10003,             // any other failure of a game-server call
        ServerError = 20000,          // base of server errors: 20000 + the server's error type
        ServerNotFoundError = 25031,  // server error 5031
        ServerInputUserError = 25032, // server error 5032
        ServerValidateError = 25033,  // server error 5033
        S3Exception = 30001,          // an error reported by the storage service
        S3TimeOut = 30002,            // a cancelled (timed-out) storage call
        S3Error = 30002,              // any other storage failure
        S3ObjectSizeError = 30004,    // the uploaded file is smaller than the threshold
        SameApp = 40001,              // the redeeming device holds the same account
        UsedMigrationData = 40002,    // the migration has already been redeemed
        OtherPlatform = 40003,        // the migration was issued on another platform
        DataResetError = 50001,       // resetting the local migration data failed
        UnKnownError = 90001,         // anything else
    };

    DataMigrationException(ErrorType errorType, const std::string& message)
        : std::runtime_error(message), _errorType(errorType)
    {
    }

    ErrorType GetErrorType() const { return _errorType; }
    int ErrorCode() const { return static_cast<int>(_errorType); }

private:
    ErrorType _errorType;
};

} // namespace Tessel
