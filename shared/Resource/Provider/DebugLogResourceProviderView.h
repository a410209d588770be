#pragma once

#include "shared/Resource/Provider/IResourceProviderView.h"

namespace Shared::Utility::Resource::Provider
{

// Reports to the engine's error log: "fail load resource, path -> <path>" and
// "fail access, view is null".
class DebugLogResourceProviderView final : public IResourceProviderView
{
public:
    void ShowViewFailResourceLoad(const std::string& failedResourcePath) override;
    void ShowViewInvalidAccess() override;
};

} // namespace Shared::Utility::Resource::Provider
