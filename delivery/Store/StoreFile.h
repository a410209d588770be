#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Courier
{

// Files of a source's folder named by its catalog.
class StoreFile
{
public:
    // The file of a bundle, manifest or catalog name below the root. A name that is empty,
    // absolute, climbs with "..", or holds a backslash or a NUL is refused with a
    // CourierException naming it, so nothing outside the root is ever read or written.
    static std::filesystem::path Resolve(const std::filesystem::path& root, std::string_view name);

    // Writes the bytes to a temporary name in the file's folder (made when missing) and renames
    // it into place once complete, so an interrupted write never leaves a partial file under the
    // final name. Throws CourierException naming the file when it cannot be written.
    static void WriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

    // The end of a temporary file's name; such files left behind by a killed process are removed
    // when the next update starts.
    static constexpr std::string_view PartialSuffix = ".part";
};

} // namespace Courier
