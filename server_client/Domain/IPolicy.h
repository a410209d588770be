#pragma once

namespace ZQ::Vantor::Domain
{

// A precondition of a request, checked before anything is sent.
class IPolicy
{
public:
    virtual ~IPolicy() = default;
    // Throws Vantor::VantorInvalidParameterException naming the first empty member.
    virtual void ThrowIfInvalidPolicy() const = 0;
};

} // namespace ZQ::Vantor::Domain
