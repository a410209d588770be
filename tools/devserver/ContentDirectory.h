#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Tessel::DevServer
{

// A folder of static files (master files, catalogs, bundles) served by request path. A path
// never resolves to anything outside the folder: "..", absolute paths and symbolic links
// that lead out are refused like missing files.
class ContentDirectory
{
public:
    // The folder must exist; anything else is an error naming it.
    explicit ContentDirectory(const std::filesystem::path& root);

    // The regular file that a decoded path below the folder names ("bundles/a.bundle").
    std::optional<std::filesystem::path> Resolve(std::string_view relativePath) const;

private:
    std::filesystem::path _root;
};

} // namespace Tessel::DevServer
