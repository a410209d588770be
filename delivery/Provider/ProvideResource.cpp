#include "delivery/Provider/ProvideResource.h"

#include <algorithm>

namespace Courier
{

bool ProvideResource::IsUseScene(const std::string& name) const
{
    return std::find(_bindSceneNames.begin(), _bindSceneNames.end(), name) != _bindSceneNames.end();
}

} // namespace Courier
