#pragma once

#include "engine/Files/Paths.h"
#include "engine/Assets/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A temporary application package for the running test: it is Paths::PackagePath while it
// lives, and the previous package folder comes back afterwards.
class PackageFolder
{
public:
    PackageFolder() : _previous(Engine::Paths::PackagePath())
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        _path = std::filesystem::temp_directory_path() /
                ("tessel-package-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        Engine::Paths::SetPackagePath(_path);
    }
    ~PackageFolder()
    {
        Engine::Paths::SetPackagePath(_previous);
        std::filesystem::remove_all(_path);
    }
    PackageFolder(const PackageFolder&) = delete;
    PackageFolder& operator=(const PackageFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Writes a file under the package folder ("Resources/Json/a.json"), making its folders.
    void Write(const std::filesystem::path& relative, const std::string& content) const
    {
        auto file = _path / relative;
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
    std::filesystem::path _path;
};
