/*
 * Saves content by writing a temporary file and renaming it over the target. The order matters:
 * the data is flushed before the rename, so the file's name is not given to content still missing
 * from the disk, and the folder is flushed afterwards, so the rename itself lasts. A failed step
 * ends in Fail, which throws with the step's name.
 */
#include "engine/Files/AtomicFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace Engine
{

namespace
{
[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view step, int error)
{
    throw std::runtime_error(
        fmt::format("cannot save {}: {} failed: {}", file.string(), step, std::strerror(error)));
}

// Writes everything, retrying short writes and interruptions; false with errno set on failure.
bool WriteAll(int descriptor, std::string_view content)
{
    // write may take only a part: if 4 of 10 bytes go out, the next round sends the other 6.
    while (!content.empty())
    {
        auto written = ::write(descriptor, content.data(), content.size());
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void SyncFolder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
    {
        Fail(file, "opening its folder", errno);
    }
    int result = ::fsync(descriptor);
    // Kept before close, which may change errno.
    int error = errno;
    ::close(descriptor);
    if (result != 0)
    {
        Fail(file, "flushing its folder", error);
    }
}
} // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view content)
{
    // "save.dat" gives "save.dat.tmp" in the same folder, since rename cannot cross file systems.
    // O_TRUNC below clears one left by a crash.
    auto temporary = file;
    temporary += ".tmp";
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
    {
        Fail(file, "creating " + temporary.filename().string(), errno);
    }
    // Does not return, as Fail throws. A failed removal is ignored so that the exception carries
    // the error that came first.
    auto abandon = [&](std::string_view step, int error)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        Fail(file, step, error);
    };
    if (!WriteAll(descriptor, content))
    {
        int error = errno;
        ::close(descriptor);
        abandon("writing", error);
    }
    if (::fsync(descriptor) != 0)
    {
        int error = errno;
        ::close(descriptor);
        abandon("flushing to disk", error);
    }
    // Some file systems report a failed write only here.
    if (::close(descriptor) != 0)
    {
        abandon("closing", errno);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0)
    {
        abandon("renaming", errno);
    }
    // A bare file name has an empty parent path, which open would refuse, so "." takes its place.
    auto folder = file.parent_path();
    SyncFolder(file, folder.empty() ? std::filesystem::path(".") : folder);
}

} // namespace Engine
