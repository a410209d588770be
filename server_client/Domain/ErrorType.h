#pragma once

#include <cstdint>

namespace ZQ::Vantor::Domain
{

// Error codes the game server sends in "_errCode".
enum class ErrorType : std::int32_t
{
    InternalServerError = 5001,
    InternalServerErrorNoMessage = 5002,
    TokenError = 5003, // stale or unknown access token: retried after a new login
    LoginTokenError = 5004,
    IapError = 5021,
    SpendCoinError = 5022,
    AcquireCoinError = 5023, // duplicate free-currency grant ids
    IapDuplicateError = 5024,
    ReceiveCoinError = 5025, // duplicate free-currency receipt ids
    MigrationNotFoundError = 5031,
    MigrationInputUserError = 5032,
    MigrationValidateError = 5033,
    MasterValidationError = 9001,
};

} // namespace ZQ::Vantor::Domain
