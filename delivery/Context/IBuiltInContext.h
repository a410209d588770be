#pragma once

#include "delivery/Context/IBundleAssetContext.h"

namespace Courier
{

// Marks a source of the engine's built-in resources.
class IBuiltInContext : public virtual IBundleAssetContext
{
};

} // namespace Courier
