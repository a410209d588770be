#include "delivery/Store/DownloadedFile.h"

#include "delivery/CourierException.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Courier
{

DownloadedFile::DownloadedFile(std::filesystem::path file, std::optional<Expected> expected)
    : _file(std::move(file)), _expected(std::move(expected)), _hash(EVP_MD_CTX_new())
{
    std::error_code error;
    std::filesystem::create_directories(_file.parent_path(), error);
    _fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0 || !_hash || EVP_DigestInit_ex(_hash, EVP_sha256(), nullptr) != 1)
    {
        std::string reason = _fd < 0 ? std::strerror(errno) : "no SHA-256";
        Close();
        EVP_MD_CTX_free(_hash);
        throw CourierException(fmt::format("Courier cannot write \"{}\": {}", _file.string(), reason));
    }
    if (_expected && _expected->size > 0)
    {
        // Blocks allocated at once write faster than blocks found one page at a time. The size
        // stays that of what was written (progress reads it); a file system without the call
        // simply allocates as the file grows. A catalog's size is not trusted beyond a bound.
        ::fallocate(_fd, FALLOC_FL_KEEP_SIZE, 0,
                    static_cast<off_t>(std::min(_expected->size, MaxReservedBytes)));
    }
}

DownloadedFile::~DownloadedFile()
{
    Close();
    EVP_MD_CTX_free(_hash);
}

void DownloadedFile::Close()
{
    if (_fd >= 0)
    {
        ::close(_fd);
        _fd = -1;
    }
}

bool DownloadedFile::Write(std::span<const std::uint8_t> block)
{
    _received += block.size();
    if (_fd < 0 || _received > Limit())
    {
        return false;
    }
    EVP_DigestUpdate(_hash, block.data(), block.size());
    if (!WriteAll(block))
    {
        return false;
    }
    _written += block.size();
    return true;
}

bool DownloadedFile::WriteAll(std::span<const std::uint8_t> block)
{
    std::size_t done = 0;
    while (done < block.size())
    {
        auto result = ::write(_fd, block.data() + done, block.size() - done);
        if (result < 0 && errno == EINTR)
        {
            continue;
        }
        if (result < 0)
        {
            _writeError = std::strerror(errno);
            Close();
            return false;
        }
        done += static_cast<std::size_t>(result);
    }
    return true;
}

std::string DownloadedFile::HashHex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(_hash, digest, &length);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

void DownloadedFile::Verify()
{
    bool closed = _fd >= 0 && ::close(_fd) == 0;
    if (_fd >= 0 && !closed && _writeError.empty())
    {
        _writeError = std::strerror(errno);
    }
    _fd = -1;
    if (!_writeError.empty())
    {
        throw CourierException(fmt::format("cannot be written to \"{}\": {}", _file.string(), _writeError));
    }
    if (!_expected && _received > Limit())
    {
        throw CourierException(fmt::format("has more than {} bytes", Limit()));
    }
    if (!_expected)
    {
        return;
    }
    if (_received != _expected->size)
    {
        throw CourierException(fmt::format("has {}{} bytes, the catalog says {}",
                                           _received > _expected->size ? "more than " : "",
                                           std::min(_received, _expected->size), _expected->size));
    }
    if (HashHex() != _expected->sha256Hex)
    {
        throw CourierException("does not match the catalog's hash");
    }
}

} // namespace Courier
