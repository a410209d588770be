#pragma once

#include "delivery/Store/HashedFileWriter.h"

#include "engine/Web/WebBodySink.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Courier
{

// One download written into its file as the answer arrives, hashed (SHA-256) on the way: each
// received block is copied to a HashedFileWriter, whose thread writes and hashes it while the
// main thread receives the next, and the catalog's size is reserved on disk up front. More
// bytes than the catalog's size (or, without one, than MaxUncheckedBytes) are refused at once: the write
// fails, so a lying or endless answer never grows the file past it. Verify then checks the
// complete file against the catalog's size and hash.
class DownloadedFile final : public Engine::IWebBodySink
{
public:
    // The most a file without a catalog entry (the manifest) may have.
    static constexpr std::uint64_t MaxUncheckedBytes = 64u << 20;

    struct Expected
    {
        std::uint64_t size;
        std::string sha256Hex;
    };

    // Creates (or empties) the file; its folder is made when missing. Throws CourierException
    // naming the file when it cannot be created. The file is written by the writer given (which
    // must have no other file open) or by one of its own.
    DownloadedFile(std::filesystem::path file, std::optional<Expected> expected,
                   std::shared_ptr<HashedFileWriter> writer = nullptr);
    ~DownloadedFile() override;
    DownloadedFile(const DownloadedFile&) = delete;
    DownloadedFile& operator=(const DownloadedFile&) = delete;

    bool Write(std::span<const std::uint8_t> block) override;

    // Closes the file and checks it; throws CourierException with the reason ("has 12 bytes,
    // the catalog says 40", "does not match the catalog's hash", a write error) otherwise.
    void Verify();

    std::uint64_t Written() const { return _written; }
    // A block was refused: more bytes than expected, or a write error.
    bool Refused() const
    {
        return _received > Limit() || !_writeError.empty() || (_writing && _writer->Failed());
    }

private:
    std::uint64_t Limit() const { return _expected ? _expected->size : MaxUncheckedBytes; }
    void Close();

    // The most disk reserved for a file before its bytes arrive.
    static constexpr std::uint64_t MaxReservedBytes = 64u << 20;

    std::filesystem::path _file;
    std::optional<Expected> _expected;
    int _fd = -1;
    std::shared_ptr<HashedFileWriter> _writer;
    std::uint64_t _writerFile = 0;
    bool _writing = false; // the writer still has the file open
    std::uint64_t _written = 0;
    std::uint64_t _received = 0;
    std::string _writeError;
};

} // namespace Courier
