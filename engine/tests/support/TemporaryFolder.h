#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

// A private folder for the running test under the system's temporary folder, named after the
// process and the test so that concurrent runs never share one, and removed with everything
// in it at the end.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const std::string& purpose = "test")
    {
        static int made = 0;
        std::string name =
            "tessel-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
        if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        {
            name += std::string("-") + test->test_suite_name() + "-" + test->name();
        }
        std::replace(name.begin(), name.end(), '/', '_');
        _path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
