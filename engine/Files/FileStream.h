#pragma once

#include "engine/Files/Stream.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace Engine
{

// A file opened for reading, or created (truncated) for writing. Closed when destroyed.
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

    std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;
    void Write(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t length) override;
    void Flush() override;

    bool CanRead() const override { return _mode == Mode::Read; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return _mode == Mode::Create; }
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override { Seek(position, SeekOrigin::Begin); }

private:
    std::filesystem::path _path;
    Mode _mode;
    std::FILE* _file = nullptr;
};

} // namespace Engine
