#include "data/DataFolderLock.h"

#include "engine/Log/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace Tessel
{

namespace
{

// Bounds the holder text read back from a lock file another process wrote.
constexpr std::size_t MaxHolderBytes = 256;

std::string ProgramName()
{
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name.empty() ? "a program" : name;
}

std::string ReadHolder(int fd)
{
    char buffer[MaxHolderBytes];
    const auto read = ::pread(fd, buffer, sizeof buffer, 0);
    std::string holder(buffer, read > 0 ? static_cast<std::size_t>(read) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0'))
    {
        holder.pop_back();
    }
    return holder.empty() ? "another process" : holder;
}

} // namespace

DataFolderLock::~DataFolderLock()
{
    Release();
}

void DataFolderLock::Acquire(const std::filesystem::path& folder)
{
    auto canonical = std::filesystem::weakly_canonical(folder);
    if (IsHeld() && canonical == _folder)
    {
        return;
    }
    Release();
    std::filesystem::create_directories(canonical);
    const auto file = canonical / FileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        throw std::runtime_error(
            fmt::format("the data folder {} cannot be locked: {}", canonical.string(), std::strerror(errno)));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const auto holder = ReadHolder(fd);
        ::close(fd);
        throw DataFolderInUseError(
            fmt::format("the data folder {} is in use by {}; close it first", canonical.string(), holder));
    }
    const auto holder = fmt::format("{} (process {})\n", ProgramName(), ::getpid());
    const bool isNamed = ::ftruncate(fd, 0) == 0 &&
                         ::pwrite(fd, holder.data(), holder.size(), 0) == static_cast<ssize_t>(holder.size());
    if (!isNamed)
    {
        // The lock holds all the same; a second process is then told of "another process".
        Engine::Log::Warning(fmt::format("the lock file {} cannot name its holder", file.string()));
    }
    _fd = fd;
    _folder = canonical;
}

void DataFolderLock::Release()
{
    if (_fd >= 0)
    {
        ::close(_fd);
        _fd = -1;
        _folder.clear();
    }
}

} // namespace Tessel
