#include "engine/tests/support/ProcessRun.h"
#include "data/tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{
Tessel::Testing::ProcessResult RunTessel(const std::vector<std::string>& arguments)
{
    Tessel::Testing::TempFolder scratch;
    std::vector<std::string> command{TESSEL_BINARY_DIR "/tools/tessel/tessel"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Tessel::Testing::RunProcess(command, "", scratch.Path());
}
} // namespace

TEST(SampleCommandTest, PrintsTheSampleLogInOrderAndSucceeds)
{
    auto text = RunTessel({"sample"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out,
              "DoLaunch\nConnect -> SceneB\nDoConnect Single-> SceneB\nDoInitialize\nテストユーザー\n");

    auto json = RunTessel({"--json", "sample"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    auto document = nlohmann::json::parse(json.out);
    ASSERT_EQ(document["log"].size(), 5u);
    EXPECT_EQ(document["log"][4], (nlohmann::json{{"type", "Log"}, {"message", "テストユーザー"}}));
}
