#include "delivery/Store/DownloadedFile.h"

#include "delivery/CourierException.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Courier
{

DownloadedFile::DownloadedFile(std::filesystem::path file, std::optional<Expected> expected,
                               std::shared_ptr<HashedFileWriter> writer)
    : _file(std::move(file)), _expected(std::move(expected)), _writer(std::move(writer))
{
    std::error_code error;
    std::filesystem::create_directories(_file.parent_path(), error);
    _fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::string reason = _fd < 0 ? std::strerror(errno) : "";
    if (_fd >= 0)
    {
        try
        {
            if (!_writer)
            {
                _writer = std::make_shared<HashedFileWriter>();
            }
            _writerFile = _writer->Begin(_fd);
            _writing = true;
        }
        catch (const std::exception& e)
        {
            reason = e.what();
        }
    }
    if (!_writing)
    {
        Close();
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
    if (_writing)
    {
        _writer->Abandon(_writerFile);
    }
    Close();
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
    if (!_writing || _received > Limit() || _writer->Failed())
    {
        return false;
    }
    _writer->Append(block);
    _written += block.size();
    return true;
}

void DownloadedFile::Verify()
{
    std::string hashHex;
    if (_writing)
    {
        auto result = _writer->Finish();
        _writing = false;
        hashHex = std::move(result.sha256Hex);
        _writeError = std::move(result.writeError);
    }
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
    if (hashHex != _expected->sha256Hex)
    {
        throw CourierException("does not match the catalog's hash");
    }
}

} // namespace Courier
