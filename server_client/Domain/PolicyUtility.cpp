#include "server_client/Domain/PolicyUtility.h"

#include "server_client/VantorInvalidParameterException.h"

#include <string>

namespace ZQ::Vantor::Domain
{

void PolicyUtility::ThrowIfInvalidParameter(std::string_view param, std::string_view paramName)
{
    if (param.empty())
    {
        throw ::Vantor::VantorInvalidParameterException(std::string(paramName) + " is IsNullOrEmpty",
                                                        std::string(param));
    }
}

} // namespace ZQ::Vantor::Domain
