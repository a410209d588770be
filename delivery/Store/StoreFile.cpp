/*
 * Turns names from a catalog into paths below a source's folder, and puts finished bytes under
 * such a path. Resolve judges the text of the name and touches no file; WriteAtomically takes its
 * path as given, so a name from a catalog goes through Resolve first. Both report trouble through
 * a local lambda that throws, so nothing after a call to it runs.
 */
#include "delivery/Store/StoreFile.h"

#include "delivery/CourierException.h"
#include "delivery/Utility/OutsideText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Courier
{

std::filesystem::path StoreFile::Resolve(const std::filesystem::path& root, std::string_view name)
{
    auto refuse = [name](const char* why)
    {
        throw CourierException(
            fmt::format("Courier invalid bundle name {}: {}", OutsideText::Quoted(name), why));
    };
    if (name.empty())
    {
        refuse("the name is empty");
    }
    if (name.find('\0') != std::string_view::npos)
    {
        refuse("it holds a NUL");
    }
    // Without the cast, bytes of 0x80 and up would be negative where char is signed, and UTF-8
    // names would be refused here.
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\0'; }))
    {
        refuse("it holds a control character");
    }
    if (name.find('\\') != std::string_view::npos)
    {
        refuse("it holds a backslash");
    }
    std::filesystem::path relative{std::string(name)};
    if (relative.has_root_path() || name.front() == '/')
    {
        refuse("it is absolute");
    }
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would stay
    // inside the root.
    for (const auto& part : relative)
    {
        if (part == "..")
        {
            refuse("it climbs out of the source's folder");
        }
    }
    return root / relative;
}

void StoreFile::WriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    auto fail = [&file](const std::string& why)
    { throw CourierException(fmt::format("Courier cannot write \"{}\": {}", file.string(), why)); };
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
    {
        fail(error.message());
    }
    // For process 4711 "catalog" becomes "catalog.4711.part"; staying in the same folder keeps the
    // rename within one file system.
    auto temporary = file;
    temporary += fmt::format(".{}{}", ::getpid(), PartialSuffix);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        fail(std::strerror(errno));
    }
    // write may take fewer bytes than asked: after 4 of 10, the next call passes the other 6.
    std::size_t written = 0;
    while (written < bytes.size())
    {
        auto result = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (result < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            // Copied before close and unlink, which may overwrite errno.
            std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            fail(reason);
        }
        written += static_cast<std::size_t>(result);
    }
    // close can be the first call to report a failed write, so the rename waits for its result.
    if (::close(fd) != 0)
    {
        std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        fail(reason);
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0)
    {
        std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        fail(reason);
    }
}

} // namespace Courier
