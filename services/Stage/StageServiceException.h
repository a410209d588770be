#pragma once

#include <stdexcept>

namespace Tessel
{

// A stage that cannot be started or finished: unknown to master data, no heart left, a bad
// result.
class StageServiceException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tessel
