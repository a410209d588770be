#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

struct zip;
struct zip_file;

namespace Tessel::detail
{

// A zip archive opened read-only over libzip, from a file or from bytes in memory (which must
// outlive the archive). Failures throw MasterDataException with libzip's reason.
class ZipArchive
{
public:
    static ZipArchive OpenFile(const std::filesystem::path& path);
    static ZipArchive OpenBytes(std::span<const std::uint8_t> bytes);
    // The open file of that descriptor, read from its start through a duplicate of it: the
    // descriptor stays the caller's. Archives of one descriptor share its offset, so only one of
    // them may be read at a time.
    static ZipArchive OpenDescriptor(int descriptor);
    ~ZipArchive();
    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&&) = delete;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // One entry opened for reading its uncompressed bytes piece by piece, never more than its
    // limit: an entry that declares or yields more throws, so a small file claiming gigabytes
    // allocates nothing. A damaged entry (e.g. a CRC mismatch) throws once read to its end.
    class Entry
    {
    public:
        ~Entry();
        Entry(Entry&& other) noexcept;
        Entry& operator=(Entry&&) = delete;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        const std::string& Name() const { return _name; }
        // The size its header declares.
        std::uint64_t DeclaredSize() const { return _declaredSize; }
        // Fills the start of buffer and says how many bytes; 0 at the end.
        std::size_t Read(std::span<char> buffer);

    private:
        friend class ZipArchive;
        Entry(zip_file* file, std::string name, std::uint64_t declaredSize, std::uint64_t limit);
        [[noreturn]] void ThrowOverLimit() const;

        zip_file* _file;
        std::string _name;
        std::uint64_t _declaredSize;
        std::uint64_t _limit;
        std::uint64_t _read = 0;
        bool _isAtEnd = false;
    };

    std::uint64_t EntryCount() const;
    // The uncompressed size the entry's header declares (0 when it declares none).
    std::uint64_t EntrySize(std::uint64_t index) const;
    // The sum of the entries' uncompressed sizes.
    std::uint64_t TotalSize() const;
    // The entry, read at most limit bytes of; one declaring more is refused here.
    Entry OpenEntry(std::uint64_t index, std::uint64_t limit) const;

private:
    explicit ZipArchive(zip* archive) : _archive(archive) {}
    zip* _archive;
};

} // namespace Tessel::detail
