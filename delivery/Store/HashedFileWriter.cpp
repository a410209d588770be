#include "delivery/Store/HashedFileWriter.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include <unistd.h>

namespace Courier
{

namespace
{
// The most the thread takes from the ring at once, so room comes back while it works.
constexpr std::uint64_t StepBytes = 256u << 10;
} // namespace

HashedFileWriter::HashedFileWriter()
    : _ring(std::make_unique_for_overwrite<std::uint8_t[]>(RingBytes)), _hash(EVP_MD_CTX_new())
{
    if (!_hash)
    {
        throw std::bad_alloc();
    }
    _thread = std::thread([this] { Run(); });
}

HashedFileWriter::~HashedFileWriter()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_one();
    _thread.join();
    EVP_MD_CTX_free(_hash);
}

std::uint64_t HashedFileWriter::Begin(int fd)
{
    std::lock_guard lock(_mutex);
    if (_open)
    {
        throw std::logic_error("HashedFileWriter: the previous file is still open");
    }
    // The thread is idle: every block of the previous file was taken.
    if (EVP_DigestInit_ex(_hash, EVP_sha256(), nullptr) != 1)
    {
        throw std::runtime_error("no SHA-256");
    }
    _fd = fd;
    _appended = 0;
    _consumed = 0;
    _dropping = false;
    _failed = false;
    _writeError.clear();
    _open = true;
    return ++_file;
}

void HashedFileWriter::Append(std::span<const std::uint8_t> block)
{
    std::size_t done = 0;
    while (done < block.size())
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return !_open || _failed || _appended - _consumed < RingBytes; });
        if (!_open || _failed)
        {
            return;
        }
        auto offset = _appended % RingBytes;
        auto count = std::min<std::uint64_t>(
            {RingBytes - (_appended - _consumed), RingBytes - offset, block.size() - done});
        lock.unlock();
        // The thread reads only [_consumed, _appended): this part of the ring is the caller's.
        std::memcpy(_ring.get() + offset, block.data() + done, count);
        lock.lock();
        _appended += count;
        lock.unlock();
        _changed.notify_one();
        done += count;
    }
}

bool HashedFileWriter::Failed() const
{
    std::lock_guard lock(_mutex);
    return _failed;
}

void HashedFileWriter::Run()
{
    std::unique_lock lock(_mutex);
    for (;;)
    {
        _changed.wait(lock, [this] { return _stopping || _appended > _consumed; });
        if (_stopping)
        {
            return;
        }
        auto offset = _consumed % RingBytes;
        auto count = std::min({_appended - _consumed, RingBytes - offset, StepBytes});
        bool skip = _failed || _dropping;
        int fd = _fd;
        lock.unlock();
        std::string error;
        const auto* data = _ring.get() + offset;
        if (!skip)
        {
            EVP_DigestUpdate(_hash, data, count);
            for (std::size_t written = 0; written < count;)
            {
                auto result = ::write(fd, data + written, count - written);
                if (result < 0 && errno == EINTR)
                {
                    continue;
                }
                if (result < 0)
                {
                    error = std::strerror(errno);
                    break;
                }
                written += static_cast<std::size_t>(result);
            }
        }
        lock.lock();
        if (!error.empty())
        {
            _failed = true;
            _writeError = std::move(error);
        }
        _consumed += count;
        _changed.notify_one();
    }
}

void HashedFileWriter::WaitUntilDrained(std::unique_lock<std::mutex>& lock)
{
    _changed.wait(lock, [this] { return _consumed == _appended; });
}

HashedFileWriter::Result HashedFileWriter::Finish()
{
    std::unique_lock lock(_mutex);
    if (!_open)
    {
        throw std::logic_error("HashedFileWriter: no file is open");
    }
    WaitUntilDrained(lock);
    _open = false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(_hash, digest, &length);
    Result result;
    for (unsigned int i = 0; i < length; ++i)
    {
        fmt::format_to(std::back_inserter(result.sha256Hex), "{:02x}", digest[i]);
    }
    result.writeError = _writeError;
    return result;
}

void HashedFileWriter::Abandon(std::uint64_t file)
{
    std::unique_lock lock(_mutex);
    if (!_open || file != _file)
    {
        return;
    }
    _dropping = true;
    WaitUntilDrained(lock);
    _open = false;
}

} // namespace Courier
