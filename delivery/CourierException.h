#pragma once

#include <stdexcept>
#include <string>

namespace Courier
{

// A failure of the asset-delivery library: a source used before its setup, a setup that cannot
// read its manifest or catalog, a download that failed, a catalog that names a file outside
// its source.
class CourierException : public std::runtime_error
{
public:
    explicit CourierException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Courier
