#include "data/detail/ZipArchive.h"

#include "data/MasterDataException.h"
#include "data/detail/ErrorText.h"

#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

ZipArchive ZipArchive::OpenDescriptor(int descriptor)
{
    const int copy = dup(descriptor);
    if (copy < 0 || lseek(copy, 0, SEEK_SET) != 0)
    {
        if (copy >= 0)
        {
            close(copy);
        }
        throw MasterDataException(std::string(NotAnArchive) + ": " + std::strerror(errno));
    }
    int code = 0;
    zip_t* archive = zip_fdopen(copy, ZIP_CHECKCONS, &code);
    if (!archive)
    {
        close(copy);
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

std::uint64_t ZipArchive::EntrySize(std::uint64_t index) const
{
    zip_stat_t stat;
    return zip_stat_index(_archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
}

std::uint64_t ZipArchive::TotalSize() const
{
    std::uint64_t total = 0;
    for (std::uint64_t index = 0; index < EntryCount(); ++index)
    {
        total += EntrySize(index);
    }
    return total;
}

ZipArchive::Entry ZipArchive::OpenEntry(std::uint64_t index, std::uint64_t limit) const
{
    zip_stat_t stat;
    if (zip_stat_index(_archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    {
        ThrowZipError("the master file's entry cannot be read", zip_get_error(_archive));
    }
    // The name is the file's own text: quoted and escaped wherever a message shows it.
    std::string name =
        (stat.valid & ZIP_STAT_NAME) && stat.name ? QuotedForError(stat.name, 64) : std::to_string(index);
    zip_file_t* file = zip_fopen_index(_archive, index, 0);
    if (!file)
    {
        ThrowZipError("the master file's entry " + name + " cannot be read", zip_get_error(_archive));
    }
    Entry entry(file, std::move(name), stat.size, limit);
    if (stat.size > limit)
    {
        entry.ThrowOverLimit();
    }
    return entry;
}

ZipArchive::Entry::Entry(zip_file* file, std::string name, std::uint64_t declaredSize, std::uint64_t limit)
    : _file(file), _name(std::move(name)), _declaredSize(declaredSize), _limit(limit)
{
}

ZipArchive::Entry::~Entry()
{
    if (_file)
    {
        zip_fclose(_file);
    }
}

ZipArchive::Entry::Entry(Entry&& other) noexcept
    : _file(std::exchange(other._file, nullptr)), _name(std::move(other._name)),
      _declaredSize(other._declaredSize), _limit(other._limit), _read(other._read), _isAtEnd(other._isAtEnd)
{
}

void ZipArchive::Entry::ThrowOverLimit() const
{
    throw MasterDataException("the master file's entry " + _name + " holds more than " +
                              std::to_string(_limit) + " bytes (the setting master.maxEntryBytes): " +
                              std::to_string(std::max(_declaredSize, _read)) + " bytes");
}

std::size_t ZipArchive::Entry::Read(std::span<char> buffer)
{
    if (_isAtEnd || buffer.empty())
    {
        return 0;
    }
    // One byte more than the limit allows tells an entry that is too long from one that fits.
    const auto wanted = std::min<std::uint64_t>(buffer.size(), _limit - _read + 1);
    const auto read = zip_fread(_file, buffer.data(), wanted);
    if (read < 0)
    {
        ThrowZipError("the master file's entry " + _name + " is damaged", zip_file_get_error(_file));
    }
    _read += static_cast<std::uint64_t>(read);
    if (_read > _limit)
    {
        ThrowOverLimit();
    }
    // libzip checks the checksum when the end is read.
    _isAtEnd = read == 0;
    return static_cast<std::size_t>(read);
}

} // namespace Tessel::detail
