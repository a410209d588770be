#pragma once

#include <cstdint>

namespace Tessel
{

// The bounds on what one master file may hold, from the settings, so that a file of any size or
// shape is refused before it grows memory or the database:
//   master.maxDownloadBytes  the downloaded (decoded) bytes of a master file, 32 MiB by default:
//                            five times a large game's largest file;
//   master.maxEntryBytes     the bytes of its zip entry, 256 MiB by default;
//   master.maxTextBytes      all TEXT values of the file together, 32 MiB by default;
//   master.maxValueBytes     one value, 1 MiB by default.
struct MasterLimits
{
    std::uint64_t DownloadBytes = 0;
    std::uint64_t EntryBytes = 0;
    std::uint64_t TextBytes = 0;
    std::uint64_t ValueBytes = 0;

    static MasterLimits FromSettings();
};

} // namespace Tessel
