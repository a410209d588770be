#pragma once

#include "delivery/Context/ICryptableBundleContext.h"

namespace Courier
{

// Marks a source of bundles packaged with the application.
class IStreamingBundleContext : public virtual ICryptableBundleContext
{
};

} // namespace Courier
