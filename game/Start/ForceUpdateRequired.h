#pragma once

#include <stdexcept>

namespace Tessel
{

// The initialise phase's end when the master data says this application version must be
// updated first: the version popup with the store link is shown, and the game goes no further
// (its master data would not fit this version).
class ForceUpdateRequired : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tessel
