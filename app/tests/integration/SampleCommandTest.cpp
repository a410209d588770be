/*
 * Runs the built tessel program as a separate process and checks its exit code, output and error
 * text. Both tests go through RunTessel, which gives every run its own temporary folder, so no run
 * depends on another.
 */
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
    // ASSERT rather than EXPECT: after a failed run the output may not be JSON, and parse would
    // throw.
    ASSERT_EQ(json.exitCode, 0) << json.err;
    auto document = nlohmann::json::parse(json.out);
    // Guards the index below, since [4] on a shorter non-const array would add null elements.
    ASSERT_EQ(document["log"].size(), 5u);
    EXPECT_EQ(document["log"][4], (nlohmann::json{{"type", "Log"}, {"message", "テストユーザー"}}));
}

// The program builds only the command groups the arguments name; the help still lists them all,
// and a global option's value that reads like a group's name does not hide the command.
TEST(SampleCommandTest, OnlyTheNamedGroupsAreBuiltYetTheHelpListsEveryGroup)
{
    auto help = RunTessel({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    for (const char* group : {"boot", "content", "db", "play", "sample", "server", "stage", "storage"})
    {
        // The line break, indent and trailing space pin the whole name: "db" is sought as "\n  db
        // ", so a mention inside a description doesn't count.
        EXPECT_NE(help.out.find(std::string("\n  ") + group + " "), std::string::npos) << group;
    }
    auto named = RunTessel({"--data-dir", "stage", "--json", "sample"});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_NE(named.out.find("DoInitialize"), std::string::npos);
    // One letter more than a real group, so matching by prefix would fail here.
    auto unknown = RunTessel({"samples"});
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.err.find("samples"), std::string::npos) << unknown.err;
}
