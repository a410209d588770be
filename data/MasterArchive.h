#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel
{

// A downloaded master file: the zip archive and the address it came from. Its first entry is read
// as unscrambled JSON text piece by piece (MasterFileCipher::FromSettings), so a file of any size
// is imported in bounded memory; the archive itself is read from its scratch file, which is
// deleted at once but kept open, so its bytes are not held in memory either. Failures throw
// MasterDataException naming the address. The first entry may hold MasterLimits::EntryBytes: one that
// declares or yields more is refused before it is held in memory. Main thread only.
class MasterArchive
{
public:
    // Writes the bytes to "data.zip" in the temporary-cache folder, reads the entry list and the
    // total size from there (logging "Total bytes: {size}") and deletes the file, keeping it open
    // for reading. An archive that cannot be read throws.
    MasterArchive(std::vector<std::uint8_t> bytes, std::string source);
    ~MasterArchive();
    MasterArchive(MasterArchive&& other) noexcept;
    MasterArchive& operator=(MasterArchive&&) = delete;
    MasterArchive(const MasterArchive&) = delete;
    MasterArchive& operator=(const MasterArchive&) = delete;

    const std::string& Source() const { return _source; }
    // No entry, or a first entry that declares no bytes.
    bool IsEmpty() const { return _firstEntrySize == 0; }

    // The first entry's text in pieces: each Next() gives the next one (valid until the next
    // call), an empty one at the end. The archive must outlive the reader; one reader at a time.
    class TextReader
    {
    public:
        explicit TextReader(const MasterArchive& archive);
        ~TextReader();
        TextReader(TextReader&&) noexcept;
        TextReader& operator=(TextReader&&) = delete;

        std::string_view Next();

    private:
        struct State;
        std::unique_ptr<State> _state;
    };

    TextReader ReadText() const { return TextReader(*this); }
    // The whole text at once.
    std::string Text() const;

private:
    // The deleted scratch file, open for reading.
    int _file = -1;
    std::string _source;
    std::uint64_t _firstEntrySize = 0;
};

} // namespace Tessel
