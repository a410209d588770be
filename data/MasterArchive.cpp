/*
 * Holds a zip archive as an open descriptor to a deleted temporary file and passes its first entry
 * through the cipher piece by piece. The constructor writes the bytes to disk, notes the entry's
 * size and keeps the descriptor, which each TextReader opens as a zip again. Next returns text
 * until an empty piece marks the end, and Text joins those pieces. The archive must stay in place
 * while a reader lives, since the reader's state refers to it.
 */
#include "data/MasterArchive.h"

#include "data/MasterDataException.h"
#include "data/MasterFileCipher.h"
#include "data/MasterLimits.h"
#include "data/detail/ZipArchive.h"
#include "engine/Files/Paths.h"
#include "engine/Log/Log.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fstream>
#include <optional>

namespace Tessel
{

namespace
{
// Deletes the file when the scope ends, however it ends.
struct RemoveOnExit
{
    std::filesystem::path path;
    ~RemoveOnExit()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

// How many bytes of the entry are read at a time.
constexpr std::size_t PieceBytes = 256 * 1024;
} // namespace

MasterArchive::MasterArchive(std::vector<std::uint8_t> bytes, std::string source) : _source(std::move(source))
{
    // Deletes the file when the constructor returns or throws. After success the name is gone but
    // _file still reads the data, because POSIX keeps an unlinked file until its last descriptor
    // closes.
    RemoveOnExit file{Engine::Paths::EnsureDirectory(Engine::Paths::TemporaryCachePath()) / "data.zip"};
    {
        std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
        {
            throw MasterDataException("cannot write " + file.path.string());
        }
    }
    const auto archive = detail::ZipArchive::OpenFile(file.path);
    Engine::Log::Info(fmt::format("Total bytes: {}", archive.TotalSize()));
    _firstEntrySize = archive.EntryCount() > 0 ? archive.EntrySize(0) : 0;
    _file = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (_file < 0)
    {
        throw MasterDataException("cannot read " + file.path.string() + ": " + std::strerror(errno));
    }
}

MasterArchive::~MasterArchive()
{
    if (_file >= 0)
    {
        close(_file);
    }
}

// The -1 left in the source keeps its destructor from closing the descriptor that now belongs
// here.
MasterArchive::MasterArchive(MasterArchive&& other) noexcept
    : _file(std::exchange(other._file, -1)), _source(std::move(other._source)),
      _firstEntrySize(other._firstEntrySize)
{
}

struct MasterArchive::TextReader::State
{
    const MasterArchive& archive;
    MasterFileCipher cipher = MasterFileCipher::FromSettings();
    detail::ZipArchive zip;
    std::optional<detail::ZipArchive::Entry> entry;
    std::vector<char> buffer = std::vector<char>(PieceBytes);
    // A UTF-8 sequence cut by the end of the last piece read.
    std::string pending;
    std::string text;

    explicit State(const MasterArchive& owner)
        : archive(owner), zip(detail::ZipArchive::OpenDescriptor(owner._file))
    {
        if (zip.EntryCount() > 0)
        {
            entry.emplace(zip.OpenEntry(0, MasterLimits::FromSettings().EntryBytes));
        }
    }

    std::string_view Next()
    {
        // The returned view points into text, so each call invalidates the view before it.
        text.clear();
        // Each round reads more of the entry, which its limit bounds.
        while (text.empty() && entry)
        {
            const auto read = entry->Read(buffer);
            const std::string_view piece(buffer.data(), read);
            const bool isLast = read == 0;
            if (pending.empty())
            {
                // ApplyTo returns how many bytes it used; the rest waits for the next round. If a
                // 262144-byte piece ends with two bytes of a three-byte character, 262142 are used
                // and two go into pending.
                pending.assign(piece.substr(cipher.ApplyTo(piece, text, isLast)));
            }
            else
            {
                pending.append(piece);
                pending.erase(0, cipher.ApplyTo(pending, text, isLast));
            }
            // The cipher has by now been given any leftover bytes with isLast set. Dropping the
            // entry ends the loop, and later calls return an empty view.
            if (isLast)
            {
                entry.reset();
            }
        }
        return text;
    }
};

MasterArchive::TextReader::TextReader(const MasterArchive& archive)
{
    try
    {
        _state = std::make_unique<State>(archive);
    }
    catch (const MasterDataException& e)
    {
        throw MasterDataException(fmt::format("{}: {}", archive._source, e.what()));
    }
}

// Defaulted here, where State is complete, because destroying _state needs its definition.
MasterArchive::TextReader::~TextReader() = default;
MasterArchive::TextReader::TextReader(TextReader&&) noexcept = default;

std::string_view MasterArchive::TextReader::Next()
{
    try
    {
        return _state->Next();
    }
    catch (const MasterDataException& e)
    {
        throw MasterDataException(fmt::format("{}: {}", _state->archive._source, e.what()));
    }
}

std::string MasterArchive::Text() const
{
    std::string text;
    auto reader = ReadText();
    for (auto piece = reader.Next(); !piece.empty(); piece = reader.Next())
    {
        text += piece;
    }
    return text;
}

} // namespace Tessel
