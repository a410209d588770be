#pragma once

#include <string_view>

namespace ATT
{

// The operating system's answer to the tracking-authorisation request.
enum class AttStatus
{
    AUTHORIZED = 0,
    DENIED = 1,
    OTHER = 2,
};

// The status as its name ("AUTHORIZED"); throws std::invalid_argument for another text.
AttStatus ParseAttStatus(std::string_view name);

struct AttStatusDto
{
    AttStatusDto(AttStatus status, bool isTriggered)
        : attStatus(status), isAuthorizationTriggered(isTriggered)
    {
    }

    AttStatus attStatus;
    bool isAuthorizationTriggered;
};

} // namespace ATT
