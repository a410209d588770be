#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

struct zip;

namespace Tessel::detail
{

// A zip archive opened read-only over libzip, from a file or from bytes in memory (which must
// outlive the archive). Failures throw MasterDataException with libzip's reason.
class ZipArchive
{
public:
    static ZipArchive OpenFile(const std::filesystem::path& path);
    static ZipArchive OpenBytes(std::span<const std::uint8_t> bytes);
    ~ZipArchive();
    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&&) = delete;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    std::uint64_t EntryCount() const;
    // The sum of the entries' uncompressed sizes.
    std::uint64_t TotalSize() const;
    // The uncompressed bytes of the entry; a damaged entry (e.g. a CRC mismatch) throws.
    std::string ReadEntry(std::uint64_t index) const;

private:
    explicit ZipArchive(zip* archive) : _archive(archive) {}
    zip* _archive;
};

} // namespace Tessel::detail
