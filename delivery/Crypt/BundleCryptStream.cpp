#include "delivery/Crypt/BundleCryptStream.h"

#include "delivery/Log/LoggerInstance.h"

#include "engine/Files/FileStream.h"

namespace Courier
{

BundleCryptStream::BundleCryptStream(std::unique_ptr<Engine::Stream> baseStream,
                                     std::shared_ptr<IBundleCryptable> obfuscate)
    : _baseStream(std::move(baseStream)), _obfuscate(std::move(obfuscate))
{
}

std::unique_ptr<BundleCryptStream> BundleCryptStream::FromFile(const std::filesystem::path& path,
                                                               std::shared_ptr<IBundleCryptable> obfuscate)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        LoggerInstance::Error("Courier file read error, file is don't Exists.path:" + path.string());
        return nullptr;
    }
    return FromStream(std::make_unique<Engine::FileStream>(path, Engine::FileStream::Mode::Read),
                      std::move(obfuscate));
}

std::unique_ptr<BundleCryptStream> BundleCryptStream::FromStream(std::unique_ptr<Engine::Stream> baseStream,
                                                                 std::shared_ptr<IBundleCryptable> obfuscate)
{
    return std::make_unique<BundleCryptStream>(std::move(baseStream), std::move(obfuscate));
}

std::size_t BundleCryptStream::Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count)
{
    auto read = _baseStream->Read(buffer, offset, count);
    _obfuscate->Decrypt(buffer, offset, count, Position());
    return read;
}

void BundleCryptStream::Write(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count)
{
    _obfuscate->Encrypt(buffer, offset, count, Position());
    _baseStream->Write(buffer, offset, count);
}

std::int64_t BundleCryptStream::Seek(std::int64_t offset, Engine::SeekOrigin origin)
{
    return _baseStream->Seek(offset, origin);
}

void BundleCryptStream::SetLength(std::int64_t length)
{
    _baseStream->SetLength(length);
}

void BundleCryptStream::Flush()
{
    _baseStream->Flush();
}

bool BundleCryptStream::CanRead() const
{
    return _baseStream->CanRead();
}

bool BundleCryptStream::CanSeek() const
{
    return _baseStream->CanSeek();
}

bool BundleCryptStream::CanWrite() const
{
    return _baseStream->CanWrite();
}

std::int64_t BundleCryptStream::Length() const
{
    return _baseStream->Length();
}

std::int64_t BundleCryptStream::Position() const
{
    return _baseStream->Position();
}

void BundleCryptStream::SetPosition(std::int64_t position)
{
    _baseStream->SetPosition(position);
}

} // namespace Courier
