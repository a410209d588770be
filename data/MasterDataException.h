#pragma once

#include <stdexcept>
#include <string>

namespace Tessel
{

// A failure of the master-data synchronisation: a download, an archive, a master file's JSON or
// one of its sheets, or a setting of the master files. what() says which file or table.
class MasterDataException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tessel
