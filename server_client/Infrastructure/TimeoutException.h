#pragma once

#include <stdexcept>

namespace ZQ::Vantor::Infrastructure
{

// A request that got no answer within the client's time-out.
class TimeoutException : public std::runtime_error
{
public:
    TimeoutException() : std::runtime_error("The request timed out.") {}
};

} // namespace ZQ::Vantor::Infrastructure
