#pragma once

#include <string>

namespace Shared::Utility::Resource::Provider::Core
{

// The two root folders of the built-in resources that a provider tries, in this order.
class IResourceContext
{
public:
    virtual ~IResourceContext() = default;
    virtual const std::string& PrimaryAlias() const = 0;
    virtual const std::string& SecondaryAlias() const = 0;
};

} // namespace Shared::Utility::Resource::Provider::Core
