#pragma once

#include "engine/Files/Stream.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Engine
{

// A file opened for reading, or created (truncated) for writing, read and written at the
// stream's own position with positioned calls (no seeks, no stat per call). Reads go through a
// buffer of ReadBufferSize bytes, so the many small reads of an archive reader cost few calls.
// Closed when destroyed.
class FileStream final : public Stream
{
public:
    enum class Mode
    {
        Read,
        Create,
    };

    // Throws std::runtime_error naming the file when it cannot be opened.
    FileStream(const std::filesystem::path& path, Mode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    static constexpr std::size_t ReadBufferSize = 64 * 1024;

    std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;
    void Write(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t length) override;
    void Flush() override;

    bool CanRead() const override { return _mode == Mode::Read; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return _mode == Mode::Create; }
    std::int64_t Length() const override { return _length; }
    std::int64_t Position() const override { return _position; }
    void SetPosition(std::int64_t position) override { Seek(position, SeekOrigin::Begin); }

private:
    std::filesystem::path _path;
    Mode _mode;
    // Reads at the position straight from the file, all of count unless the file ends.
    std::size_t ReadFile(std::uint8_t* target, std::size_t count, std::int64_t position);

    int _fd = -1;
    std::vector<std::uint8_t> _buffer;
    std::int64_t _bufferStart = 0;
    std::int64_t _position = 0;
    std::int64_t _length = 0;
};

} // namespace Engine
