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
protected:
    // Extra devserver arguments (faults) for the server the fixture starts.
    explicit DevServerContent(std::vector<std::string> serverArguments = {});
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

    static std::filesystem::path Content() { return std::filesystem::path(TESSEL_BINARY_DIR) / "content"; }
    static std::filesystem::path ServerRoot(const std::string& alias)
    {
        return Content() / "resources" / "prd" / "1" / "android" / alias;
    }
    std::filesystem::path StoreRoot(const std::string& alias) const { return DataDir() / alias; }
    std::filesystem::path DataDir() const { return temp.path / "data"; }

    // Every file of the source's server folder is in the store with the same bytes, and the
    // store holds nothing else.
    void ExpectStoreEqualsServer(const std::string& alias) const;

    TempFolder temp;
    std::unique_ptr<ServerProcess> server;
    int port = -1;
};
