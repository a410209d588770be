#pragma once

#include <stdexcept>
#include <string>

namespace ZQ::Vantor::Domain
{

// A server answer that cannot be read: no body, a body that is not a JSON object, or a member
// that does not decode. The message names the operation, the member or the byte position, and
// never quotes the answer.
class ResponseParseException : public std::runtime_error
{
public:
    explicit ResponseParseException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ZQ::Vantor::Domain
