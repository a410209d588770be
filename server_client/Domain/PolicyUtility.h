#pragma once

#include <string_view>

namespace ZQ::Vantor::Domain
{

class PolicyUtility
{
public:
    // An empty param raises Vantor::VantorInvalidParameterException with the message
    // paramName + " is IsNullOrEmpty" and the value as its Token.
    static void ThrowIfInvalidParameter(std::string_view param, std::string_view paramName);
};

} // namespace ZQ::Vantor::Domain
