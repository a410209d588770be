#pragma once

#include <stdexcept>
#include <string>

namespace ZQ::Vantor::Domain
{

// A server answer that cannot be read: no body, or a body that is not a JSON object.
class ResponseParseException : public std::runtime_error
{
public:
    explicit ResponseParseException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ZQ::Vantor::Domain
