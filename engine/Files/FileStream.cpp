#include "engine/Files/FileStream.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace Engine
{

namespace
{
int Whence(SeekOrigin origin)
{
    switch (origin)
    {
    case SeekOrigin::Begin:
        return SEEK_SET;
    case SeekOrigin::Current:
        return SEEK_CUR;
    case SeekOrigin::End:
        return SEEK_END;
    }
    return SEEK_SET;
}
} // namespace

FileStream::FileStream(const std::filesystem::path& path, Mode mode)
    : _path(path), _mode(mode), _file(std::fopen(path.c_str(), mode == Mode::Read ? "rb" : "wb"))
{
    if (!_file)
    {
        throw std::runtime_error(fmt::format("cannot open \"{}\": {}", path.string(), std::strerror(errno)));
    }
}

FileStream::~FileStream()
{
    std::fclose(_file);
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count)
{
    CheckRange(buffer, offset, count);
    if (!CanRead())
    {
        throw std::logic_error(fmt::format("\"{}\" is not open for reading", _path.string()));
    }
    auto read = std::fread(buffer.data() + offset, 1, count, _file);
    if (read < count && std::ferror(_file))
    {
        throw std::runtime_error(fmt::format("cannot read \"{}\"", _path.string()));
    }
    return read;
}

void FileStream::Write(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count)
{
    CheckRange(buffer, offset, count);
    if (!CanWrite())
    {
        throw std::logic_error(fmt::format("\"{}\" is not open for writing", _path.string()));
    }
    if (std::fwrite(buffer.data() + offset, 1, count, _file) != count)
    {
        throw std::runtime_error(fmt::format("cannot write \"{}\": {}", _path.string(), std::strerror(errno)));
    }
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    auto base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? Position() : Length();
    if (base + offset < 0)
    {
        throw std::out_of_range(fmt::format("seek before the start of \"{}\"", _path.string()));
    }
    if (::fseeko(_file, static_cast<off_t>(offset), Whence(origin)) != 0)
    {
        throw std::runtime_error(fmt::format("cannot seek in \"{}\"", _path.string()));
    }
    return Position();
}

void FileStream::SetLength(std::int64_t length)
{
    std::fflush(_file);
    if (!CanWrite() || ::ftruncate(::fileno(_file), static_cast<off_t>(length)) != 0)
    {
        throw std::runtime_error(fmt::format("cannot set the length of \"{}\"", _path.string()));
    }
}

void FileStream::Flush()
{
    if (std::fflush(_file) != 0)
    {
        throw std::runtime_error(fmt::format("cannot write \"{}\": {}", _path.string(), std::strerror(errno)));
    }
}

std::int64_t FileStream::Length() const
{
    std::fflush(_file);
    return static_cast<std::int64_t>(std::filesystem::file_size(_path));
}

std::int64_t FileStream::Position() const
{
    return static_cast<std::int64_t>(::ftello(_file));
}

} // namespace Engine
