#include "data/detail/ZipArchive.h"

#include "data/MasterDataException.h"

#include <zip.h>

#include <memory>
#include <utility>

namespace Tessel::detail
{

namespace
{
[[noreturn]] void ThrowZipError(const std::string& what, zip_error_t* error)
{
    throw MasterDataException(what + ": " + zip_error_strerror(error));
}

// Throws with the reason of an error the caller initialised, releasing it.
[[noreturn]] void ThrowOwnedZipError(const std::string& what, zip_error_t& error)
{
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw MasterDataException(what + ": " + reason);
}

constexpr const char* NotAnArchive = "the master file is not a readable zip archive";
} // namespace

ZipArchive ZipArchive::OpenFile(const std::filesystem::path& path)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
    {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        ThrowOwnedZipError(NotAnArchive, error);
    }
    return ZipArchive(archive);
}

ZipArchive ZipArchive::OpenBytes(std::span<const std::uint8_t> bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source)
    {
        ThrowOwnedZipError(NotAnArchive, error);
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
    {
        zip_source_free(source);
        ThrowOwnedZipError(NotAnArchive, error);
    }
    zip_error_fini(&error);
    return ZipArchive(archive);
}

ZipArchive::~ZipArchive()
{
    if (_archive)
    {
        zip_discard(_archive);
    }
}

ZipArchive::ZipArchive(ZipArchive&& other) noexcept : _archive(std::exchange(other._archive, nullptr)) {}

std::uint64_t ZipArchive::EntryCount() const
{
    const auto count = zip_get_num_entries(_archive, 0);
    return count < 0 ? 0 : static_cast<std::uint64_t>(count);
}

std::uint64_t ZipArchive::TotalSize() const
{
    std::uint64_t total = 0;
    for (std::uint64_t index = 0; index < EntryCount(); ++index)
    {
        zip_stat_t stat;
        if (zip_stat_index(_archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        {
            total += stat.size;
        }
    }
    return total;
}

std::string ZipArchive::ReadEntry(std::uint64_t index) const
{
    zip_stat_t stat;
    if (zip_stat_index(_archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    {
        ThrowZipError("the master file's entry cannot be read", zip_get_error(_archive));
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(_archive, index, 0), &zip_fclose);
    if (!file)
    {
        ThrowZipError("the master file's entry cannot be read", zip_get_error(_archive));
    }
    std::string bytes(stat.size, '\0');
    std::uint64_t done = 0;
    while (done < bytes.size())
    {
        const auto read = zip_fread(file.get(), bytes.data() + done, bytes.size() - done);
        if (read < 0)
        {
            ThrowZipError("the master file's entry is damaged", zip_file_get_error(file.get()));
        }
        if (read == 0)
        {
            break;
        }
        done += static_cast<std::uint64_t>(read);
    }
    bytes.resize(done);
    // Reading past the end makes libzip check the entry's checksum.
    char extra;
    if (zip_fread(file.get(), &extra, 1) < 0)
    {
        ThrowZipError("the master file's entry is damaged", zip_file_get_error(file.get()));
    }
    return bytes;
}

} // namespace Tessel::detail
