#pragma once

#include "delivery/Crypt/IBundleCryptable.h"

#include "engine/Files/Stream.h"

#include <filesystem>
#include <memory>

namespace Courier
{

// A seekable stream over ciphered bytes that deciphers what it reads and ciphers what it writes,
// so a bundle archive is read block by block through it. Position and length are those of the
// ciphered stream, which the wrapper owns and closes with itself.
class BundleCryptStream final : public Engine::Stream
{
public:
    BundleCryptStream(std::unique_ptr<Engine::Stream> baseStream,
                      std::shared_ptr<IBundleCryptable> obfuscate);

    // The file wrapped for reading, or empty with the error "Courier file read error, file is
    // don't Exists.path:<path>" when there is no such file.
    static std::unique_ptr<BundleCryptStream> FromFile(const std::filesystem::path& path,
                                                       std::shared_ptr<IBundleCryptable> obfuscate);
    static std::unique_ptr<BundleCryptStream> FromStream(std::unique_ptr<Engine::Stream> baseStream,
                                                         std::shared_ptr<IBundleCryptable> obfuscate);

    // Reads up to count bytes, then deciphers count bytes of the buffer (the stream position
    // after the read is passed to the cipher); returns how many bytes were read.
    std::size_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;
    // Ciphers the bytes in the caller's buffer (position before the write), then writes them.
    void Write(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, Engine::SeekOrigin origin) override;
    void SetLength(std::int64_t length) override;
    void Flush() override;

    bool CanRead() const override;
    bool CanSeek() const override;
    bool CanWrite() const override;
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;

private:
    std::unique_ptr<Engine::Stream> _baseStream;
    std::shared_ptr<IBundleCryptable> _obfuscate;
};

} // namespace Courier
