#pragma once

#include "tools/devserver/tests/support/ServerProcess.h"
#include "tools/devserver/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The development server serving the built sample content (build/content: master files and the
// server layout of the bundles), a data folder whose master data was synchronised from it, and
// the tessel program run against both.
class DevServerContent : public ::testing::Test
{
public:
    static std::filesystem::path BuiltContent()
    {
        return std::filesystem::path(TESSEL_BINARY_DIR) / "content";
    }

protected:
    // Extra devserver arguments (faults) for the server the fixture starts, and the content
    // folder it serves.
    explicit DevServerContent(std::vector<std::string> serverArguments = {},
                              std::filesystem::path content = BuiltContent());
    ~DevServerContent() override;

    static std::string Tessel();
    // The arguments that run tessel on the fixture's data folder and settings.
    std::vector<std::string> Command(std::vector<std::string> arguments, bool json = false) const;
    struct Result
    {
        int exitCode;
        std::string out;
        std::string err;
    };
    Result Run(std::vector<std::string> arguments, bool json = false) const;

    std::filesystem::path ServerRoot(const std::string& alias) const
    {
        return content / "resources" / "prd" / "1" / "android" / alias;
    }
    std::filesystem::path StoreRoot(const std::string& alias) const { return DataDir() / alias; }
    std::filesystem::path DataDir() const { return temp.path / "data"; }

    // Every file of the source's server folder is in the store with the same bytes, and the
    // store holds nothing else.
    void ExpectStoreEqualsServer(const std::string& alias) const;

    TempFolder temp;
    std::filesystem::path content;
    std::unique_ptr<ServerProcess> server;
    int port = -1;
};
