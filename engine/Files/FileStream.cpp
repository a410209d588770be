/*
 * Reads and writes a regular file through positioned system calls, keeping the position in the
 * object rather than in the descriptor. Read serves small requests from a window of the file that
 * starts at _bufferStart and is refilled through ReadFile when the position lies outside it. Write
 * is unbuffered; as a stream either reads or writes, its own writes cannot make the window stale.
 */
#include "engine/Files/FileStream.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine
{

FileStream::FileStream(const std::filesystem::path& path, Mode mode)
    : _path(path), _mode(mode),
      _fd(::open(path.c_str(),
                 mode == Mode::Read ? O_RDONLY | O_CLOEXEC : O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
{
    struct stat status
    {
    };
    // A folder can be opened read-only without an error, so the file type is checked too.
    if (_fd < 0 || ::fstat(_fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        auto reason = _fd < 0 ? std::strerror(errno) : "not a regular file";
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here.
        if (_fd >= 0)
        {
            ::close(_fd);
        }
        throw std::runtime_error(fmt::format("cannot open \"{}\": {}", path.string(), reason));
    }
    _length = static_cast<std::int64_t>(status.st_size);
}

FileStream::~FileStream()
{
    ::close(_fd);
}

// Returns less than count only at the end of the file: short reads and interruptions are retried,
// other failures throw.
std::size_t FileStream::ReadFile(std::uint8_t* target, std::size_t count, std::int64_t position)
{
    std::size_t read = 0;
    while (read < count)
    {
        auto result = ::pread(_fd, target + read, count - read,
                              static_cast<off_t>(position) + static_cast<off_t>(read));
        if (result < 0 && errno == EINTR)
        {
            continue;
        }
        if (result < 0)
        {
            throw std::runtime_error(
                fmt::format("cannot read \"{}\": {}", _path.string(), std::strerror(errno)));
        }
        if (result == 0)
        {
            break;
        }
        read += static_cast<std::size_t>(result);
    }
    return read;
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count)
{
    CheckRange(buffer, offset, count);
    if (!CanRead())
    {
        throw std::logic_error(fmt::format("\"{}\" is not open for reading", _path.string()));
    }
    auto* target = buffer.data() + offset;
    std::size_t read = 0;
    // Copies what the window holds, then decides about the rest. With a window over bytes 0 to
    // 65535 of a long file and the position at 100, a read of 200000 copies 65436 bytes and
    // fetches the other 134564 directly; a read of 70000 has 4564 left and refills the window at
    // 65536.
    while (read < count && _position < _length)
    {
        auto bufferEnd = _bufferStart + static_cast<std::int64_t>(_buffer.size());
        if (_position >= _bufferStart && _position < bufferEnd)
        {
            auto available = static_cast<std::size_t>(bufferEnd - _position);
            auto take = std::min(count - read, available);
            std::memcpy(target + read, _buffer.data() + (_position - _bufferStart), take);
            read += take;
            _position += static_cast<std::int64_t>(take);
        }
        else if (count - read >= ReadBufferSize)
        {
            // Large reads skip the buffer.
            auto direct = ReadFile(target + read, count - read, _position);
            read += direct;
            _position += static_cast<std::int64_t>(direct);
            break;
        }
        else
        {
            _buffer.resize(ReadBufferSize);
            // Shrunk to the bytes that came, so bufferEnd marks real data. An empty window means
            // the file has become shorter than _length; without the break below the loop would not
            // end.
            _buffer.resize(ReadFile(_buffer.data(), ReadBufferSize, _position));
            _bufferStart = _position;
            if (_buffer.empty())
            {
                break;
            }
        }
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
    std::size_t written = 0;
    while (written < count)
    {
        auto result =
            ::pwrite(_fd, buffer.data() + offset + written, count - written, static_cast<off_t>(_position));
        if (result < 0 && errno == EINTR)
        {
            continue;
        }
        if (result < 0)
        {
            throw std::runtime_error(
                fmt::format("cannot write \"{}\": {}", _path.string(), std::strerror(errno)));
        }
        // After a partial write both counters advance together, so the next round continues at the
        // matching place in buffer and file.
        written += static_cast<std::size_t>(result);
        _position += result;
    }
    // Overwriting the middle keeps the length: 20 bytes written at position 10 of 100 leave it at
    // 100.
    _length = std::max(_length, _position);
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    // From the end, -10 in a file of 100 bytes gives 90. A position past the end is allowed, and
    // Read then returns 0. The window is kept, as Read checks it against the position.
    auto base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? _position : _length;
    if (base + offset < 0)
    {
        throw std::out_of_range(fmt::format("seek before the start of \"{}\"", _path.string()));
    }
    _position = base + offset;
    return _position;
}

void FileStream::SetLength(std::int64_t length)
{
    if (!CanWrite() || ::ftruncate(_fd, static_cast<off_t>(length)) != 0)
    {
        throw std::runtime_error(fmt::format("cannot set the length of \"{}\"", _path.string()));
    }
    // The position stays where it is, even beyond the new end.
    _length = length;
}

void FileStream::Flush()
{
    // Writes go straight to the file.
}

} // namespace Engine
