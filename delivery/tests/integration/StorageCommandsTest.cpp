/*
 * Runs the built tessel program's storage commands as child processes and checks their exit codes,
 * their output and the files they leave. The fixture starts the local servers and writes their
 * addresses to a settings file, which the Tessel helper passes to each command. The test's steps
 * build on each other: the object that put stores is what head and get read, and the proxy starts
 * to cut downloads only after the good ones are done.
 */
#include "engine/tests/support/ProcessRun.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include "delivery/tests/support/RecordingProxy.h"
#include "delivery/tests/support/S3rverPeer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <random>

namespace
{
const std::string PoolId = "ap-northeast-1:5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d";
const std::string Bucket = "tessel-commands";

// Reads the file whole and unconverted. A file that cannot be opened gives an empty string, so
// comparing with known content also shows that the file exists.
std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// `tessel storage` against s3rver (behind a proxy that can cut downloads), with credentials from
// the development server's identity pool.
class StorageCommandsTest : public ::testing::Test
{
protected:
    StorageCommandsTest()
    {
        folder = std::filesystem::temp_directory_path() / ("storage-commands-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        devserver = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--port", "0", "--state", (folder / "dev.db").string(), "--identity-pool-id", PoolId});
        const int port = devserver->ReadPort();
        EXPECT_GT(port, 0);
        // The file is complete once this statement ends, before any command is run. With
        // maxRetryCount at 0 a cut download is reported as a failure instead of being tried again.
        std::ofstream(folder / "settings.json") << nlohmann::json{
            {"storage",
             {{"s3Endpoint", proxy.Endpoint()},
              {"pathStyle", true},
              {"identityEndpoint", "http://127.0.0.1:" + std::to_string(port) + "/identity"},
              {"identityPoolId", PoolId},
              {"bucket", Bucket},
              {"maxRetryCount", 0}}}}.dump();
    }
    ~StorageCommandsTest() override
    {
        // The server is stopped first because its state file lies in the folder that is then
        // deleted.
        devserver->Stop(SIGTERM);
        std::filesystem::remove_all(folder);
    }

    // Runs one storage command and waits for its result. The method shares its name with the
    // namespace, which works because a name before :: is looked up among namespaces and types
    // only.
    Tessel::Testing::ProcessResult Tessel(std::vector<std::string> arguments)
    {
        // The global options stand before "storage" and the caller's arguments after it. --json is
        // what lets the test parse the output.
        std::vector<std::string> command{TESSEL_BINARY_DIR "/tools/tessel/tessel",
                                         "--settings",
                                         (folder / "settings.json").string(),
                                         "--data-dir",
                                         (folder / "data").string(),
                                         "--json",
                                         "storage"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Tessel::Testing::RunProcess(command, "", folder);
    }

    std::filesystem::path folder;
    // Declared before proxy, which needs its port when it is initialised.
    S3rverPeer s3rver{{Bucket}};
    RecordingProxy proxy{s3rver.Port()};
    std::unique_ptr<ServerProcess> devserver;
};

TEST_F(StorageCommandsTest, PutStoresTheFileHeadAndGetReadItBackAndAFailedGetLeavesNoFile)
{
    std::string content(300000, '\0');
    // A fixed seed, so a failing run can be repeated with the same bytes.
    std::mt19937 random(3);
    for (auto& c : content)
    {
        c = static_cast<char>(random());
    }
    std::ofstream(folder / "upload.db", std::ios::binary) << content;

    const auto put = Tessel({"put", "saves/a b.db", (folder / "upload.db").string()});
    ASSERT_EQ(put.exitCode, 0) << put.err;
    // The whole object is compared, so an extra field in the output fails as well as a missing
    // one.
    EXPECT_EQ(nlohmann::json::parse(put.out),
              (nlohmann::json{{"bucket", Bucket}, {"key", "saves/a b.db"}, {"bytes", content.size()}}));
    // What s3rver itself stored.
    EXPECT_TRUE(Bytes(s3rver.Folder() / Bucket / "saves/a b.db._S3rver_object") == content);

    const auto head = Tessel({"head", "saves/a b.db"});
    ASSERT_EQ(head.exitCode, 0) << head.err;
    EXPECT_EQ(nlohmann::json::parse(head.out).at("bytes"), content.size());

    const auto get = Tessel({"get", "saves/a b.db", (folder / "got.db").string()});
    ASSERT_EQ(get.exitCode, 0) << get.err;
    // EXPECT_TRUE over == keeps 300000 raw bytes out of the report when the contents differ.
    EXPECT_TRUE(Bytes(folder / "got.db") == content);

    const auto missing = Tessel({"get", "saves/none.db", (folder / "none.db").string()});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_EQ(missing.err, "error: NoSuchKey: The specified key does not exist.\n");
    // Neither the target nor its ".part" neighbour may remain when there was nothing to download.
    EXPECT_FALSE(std::filesystem::exists(folder / "none.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "none.db.part"));

    // A download cut halfway leaves the file that was there as it was, and no part of the new one.
    std::ofstream(folder / "kept.db") << "kept";
    // Stays on for the rest of the test, so a step that needs a whole download belongs above this
    // line.
    proxy.CutDownloads(true);
    const auto cut = Tessel({"get", "saves/a b.db", (folder / "kept.db").string()});
    EXPECT_NE(cut.exitCode, 0);
    // One newline means one line of error text.
    EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << cut.err;
    EXPECT_TRUE(Bytes(folder / "kept.db") == "kept");
    EXPECT_FALSE(std::filesystem::exists(folder / "kept.db.part"));
}
} // namespace
