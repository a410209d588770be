#pragma once

#include "engine/Assets/Resources.h"
#include "engine/Files/Paths.h"

#include "engine/tests/support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

// A temporary application package for the running test: it is Paths::PackagePath while it
// lives, and the previous package folder comes back afterwards.
class PackageFolder
{
public:
    PackageFolder() : _previous(Engine::Paths::PackagePath()), _folder("package")
    {
        Engine::Paths::SetPackagePath(_folder.Path());
    }
    ~PackageFolder() { Engine::Paths::SetPackagePath(_previous); }
    PackageFolder(const PackageFolder&) = delete;
    PackageFolder& operator=(const PackageFolder&) = delete;

    const std::filesystem::path& Path() const { return _folder.Path(); }

    // Writes a file under the package folder ("Resources/Json/a.json"), making its folders.
    void Write(const std::filesystem::path& relative, const std::string& content) const
    {
        auto file = Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    // Writes a file under the resource root.
    void WriteResource(const std::filesystem::path& relative, const std::string& content) const
    {
        Write(std::filesystem::path(Engine::Resources::RootFolder) / relative, content);
    }

private:
    std::filesystem::path _previous;
    TemporaryFolder _folder;
};
