/*
 * Maps request paths to files by bringing both the root and the requested path into canonical form
 * and comparing them name by name. The constructor resolves the root once, and Resolve relies on
 * that form.
 */
#include "tools/devserver/ContentDirectory.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Tessel::DevServer
{

ContentDirectory::ContentDirectory(const std::filesystem::path& root)
{
    std::error_code error;
    _root = std::filesystem::canonical(root, error);
    if (error || !std::filesystem::is_directory(_root))
    {
        throw std::runtime_error(fmt::format("content folder {} does not exist", root.string()));
    }
}

std::optional<std::filesystem::path> ContentDirectory::Resolve(std::string_view relativePath) const
{
    if (relativePath.find('\0') != std::string_view::npos)
    {
        return std::nullopt;
    }
    // Appending an absolute path with operator/ would replace the root, so leading slashes go
    // first.
    while (!relativePath.empty() && relativePath.front() == '/')
    {
        relativePath.remove_prefix(1);
    }
    std::error_code error;
    auto file = std::filesystem::canonical(_root / std::filesystem::path(relativePath), error);
    if (error || !std::filesystem::is_regular_file(file, error))
    {
        return std::nullopt;
    }
    // Whole names are compared: for the root /srv/data, /srv/data2/x already differs at "data2",
    // where a plain string prefix would match.
    auto [rootEnd, fileAt] = std::mismatch(_root.begin(), _root.end(), file.begin(), file.end());
    if (rootEnd != _root.end())
    {
        return std::nullopt;
    }
    return file;
}

} // namespace Tessel::DevServer
