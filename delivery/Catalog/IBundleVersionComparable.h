#pragma once

namespace Courier
{

// Whether the content version the application expects differs from the one last installed on
// this device; false skips the catalog comparison altogether.
class IBundleVersionComparable
{
public:
    virtual ~IBundleVersionComparable() = default;
    virtual bool HasVersionDifference() = 0;
};

} // namespace Courier
