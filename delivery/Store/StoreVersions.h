#pragma once

#include <filesystem>
#include <optional>

namespace Courier
{

// The installed versions of one downloaded source. The source's folder R (persistent data +
// "/" + RootAlias) is a symbolic link to the folder of its installed version, kept beside it
// in R + ".versions/<n>"; loading reads through R and never sees anything else. A new version is
// written into a fresh folder there, and Switch makes it current in one rename of the link, so
// after an interruption at any instant R leads to one whole version: the previous or the new.
// A plain folder at R (a store written before versions were kept) counts as the installed
// version and is swapped for the link in one exchange.
class StoreVersions
{
public:
    explicit StoreVersions(std::filesystem::path root);

    // The folder of the installed version; empty when nothing is installed.
    std::optional<std::filesystem::path> Current() const;
    // A fresh empty folder for a new version. Folders of versions that are not installed (left
    // by an interrupted update, or an old version an interrupted update did not remove) are
    // removed first.
    std::filesystem::path Prepare() const;
    // Makes the prepared folder the installed version in one atomic step, then removes the
    // previous version. Throws CourierException naming the folder when the switch fails (the
    // previous version then stays installed).
    void Switch(const std::filesystem::path& version) const;
    // Removes R and every version.
    void Delete() const;

    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path VersionsFolder() const;

private:
    void RemoveAllBut(const std::optional<std::filesystem::path>& keep) const;

    std::filesystem::path _root;
};

} // namespace Courier
