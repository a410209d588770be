#pragma once

#include <string>

namespace Shared::Utility::Resource::Provider
{

// Where a resource provider reports its problems.
class IResourceProviderView
{
public:
    virtual ~IResourceProviderView() = default;
    virtual void ShowViewFailResourceLoad(const std::string& failedResourcePath) = 0;
    virtual void ShowViewInvalidAccess() = 0;
};

} // namespace Shared::Utility::Resource::Provider
