#pragma once

#include <string>

namespace Courier
{

// Describes one bundle source; the application implements it. Every property is read whenever
// it is needed, never kept by the library.
class IBundleAssetContext
{
public:
    virtual ~IBundleAssetContext() = default;
    // The source's folder name under its base folder; also its name in logs and resource records.
    virtual std::string RootAlias() const = 0;
};

} // namespace Courier
