/*
 * Keeps the numbered version folders of one source and the link that picks the installed one. An
 * update calls Prepare, fills the folder it returns, then calls Switch. Current reads the state
 * from disk at each call, as the object holds nothing but the root path. RemoveAllBut and Delete
 * ignore errors while removing, whereas Prepare and Switch throw when the folder or the link
 * cannot be put in place.
 */
#include "delivery/Store/StoreVersions.h"

#include "delivery/CourierException.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Courier
{

namespace
{
// The number of a version folder's name ("12"); 0 for any other name.
unsigned long VersionNumber(const std::filesystem::path& folder)
{
    // The limit of nine digits keeps the value within unsigned long, so stoul cannot throw.
    auto name = folder.filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 9)
    {
        return 0;
    }
    return std::stoul(name);
}
} // namespace

StoreVersions::StoreVersions(std::filesystem::path root) : _root(std::move(root)) {}

std::filesystem::path StoreVersions::VersionsFolder() const
{
    auto folder = _root;
    folder += ".versions";
    return folder;
}

std::optional<std::filesystem::path> StoreVersions::Current() const
{
    // symlink_status looks at R itself; status would follow the link and make it look like a plain
    // folder.
    std::error_code error;
    auto status = std::filesystem::symlink_status(_root, error);
    if (std::filesystem::is_symlink(status))
    {
        auto target = std::filesystem::read_symlink(_root, error);
        auto folder = _root.parent_path() / target;
        if (!error && std::filesystem::is_directory(folder, error))
        {
            return folder;
        }
        // A link whose target is gone counts as nothing installed.
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status))
    {
        return _root;
    }
    return std::nullopt;
}

void StoreVersions::RemoveAllBut(const std::optional<std::filesystem::path>& keep) const
{
    std::error_code error;
    if (!std::filesystem::is_directory(VersionsFolder(), error))
    {
        return;
    }
    // Collected first, because it is unspecified whether a directory_iterator sees changes made
    // during the walk.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(VersionsFolder(), error))
    {
        if (!keep || !std::filesystem::equivalent(entry.path(), *keep, error))
        {
            stale.push_back(entry.path());
        }
    }
    for (const auto& path : stale)
    {
        std::filesystem::remove_all(path, error);
    }
}

std::filesystem::path StoreVersions::Prepare() const
{
    auto current = Current();
    RemoveAllBut(current);
    // With version 12 installed the new folder is 13; a plain folder whose name is not a number
    // gives 0 + 1 = 1.
    auto number = current ? VersionNumber(*current) + 1 : 1;
    auto folder = VersionsFolder() / std::to_string(number);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        throw CourierException(
            fmt::format("Courier cannot make the version folder {}: {}", folder.string(), error.message()));
    }
    return folder;
}

void StoreVersions::Switch(const std::filesystem::path& version) const
{
    auto fail = [&](const std::string& why)
    {
        throw CourierException(
            fmt::format("Courier cannot install the version folder {}: {}", version.string(), why));
    };
    auto previous = Current();
    // The link is made beside the versions, then renamed over R: the one step of the switch.
    auto link = VersionsFolder() / (version.filename().string() + ".link");
    // Relative to the parent of R, where the link ends up: for R = /data/a and version 13 it holds
    // a.versions/13, which does not resolve from the link's first place among the versions.
    auto target = std::filesystem::relative(version, _root.parent_path());
    std::error_code error;
    std::filesystem::remove(link, error);
    std::filesystem::create_symlink(target, link, error);
    if (error)
    {
        fail(error.message());
    }
    bool plainFolder = previous && *previous == _root;
    if (plainFolder)
    {
        // A folder cannot be renamed over; the link and the folder trade places at once, and
        // the folder, now at the link's name, is removed below.
        if (::renameat2(AT_FDCWD, link.c_str(), AT_FDCWD, _root.c_str(), RENAME_EXCHANGE) != 0)
        {
            std::string reason = std::strerror(errno);
            std::filesystem::remove(link, error);
            fail(reason);
        }
        std::filesystem::remove_all(link, error);
    }
    else if (std::rename(link.c_str(), _root.c_str()) != 0)
    {
        std::string reason = std::strerror(errno);
        std::filesystem::remove(link, error);
        fail(reason);
    }
    // Done last, so the previous version's folder stays on disk until R leads to the new one.
    RemoveAllBut(version);
}

void StoreVersions::Delete() const
{
    std::error_code error;
    // remove_all takes away a link without following it, so the version folders need a call of
    // their own.
    std::filesystem::remove_all(_root, error);
    std::filesystem::remove_all(VersionsFolder(), error);
}

} // namespace Courier
