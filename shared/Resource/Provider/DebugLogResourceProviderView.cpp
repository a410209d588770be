/*
 * Writes each provider problem to the engine's error log. It keeps no state, so a temporary
 * instance can report as well.
 */
#include "shared/Resource/Provider/DebugLogResourceProviderView.h"

#include "engine/Log/Log.h"

namespace Shared::Utility::Resource::Provider
{

void DebugLogResourceProviderView::ShowViewFailResourceLoad(const std::string& failedResourcePath)
{
    Engine::Log::Error("fail load resource, path -> " + failedResourcePath);
}

void DebugLogResourceProviderView::ShowViewInvalidAccess()
{
    Engine::Log::Error("fail access, view is null");
}

} // namespace Shared::Utility::Resource::Provider
