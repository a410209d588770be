/*
 * Turns a status name into its enum value by exact, case-sensitive comparison, so "authorized" or
 * an empty text ends in the exception.
 */
#include "shared/ATT/AttStatus.h"

#include <stdexcept>
#include <string>

namespace ATT
{

AttStatus ParseAttStatus(std::string_view name)
{
    if (name == "AUTHORIZED")
    {
        return AttStatus::AUTHORIZED;
    }
    if (name == "DENIED")
    {
        return AttStatus::DENIED;
    }
    if (name == "OTHER")
    {
        return AttStatus::OTHER;
    }
    throw std::invalid_argument("AttStatus: \"" + std::string(name) + "\" is not a status name");
}

} // namespace ATT
