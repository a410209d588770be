/*
 * Sends real uploads, downloads and metadata reads through AwsClient to local servers, then lets
 * botocore judge the requests that came out. The fixture starts an identity pool and a proxy in
 * front of s3rver and points the process-wide Settings at both. A test then calls SetUp with a
 * pool id, drives the client's tasks through Await, and can hand the requests the proxy recorded
 * to VerifySignatures. Settings and AwsClient are shared by the whole process, so the fixture
 * resets both when a test ends.
 */
#include "delivery/Storage/AmazonServiceException.h"
#include "delivery/Storage/AwsClient.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Files/Settings.h"
#include "engine/Log/TestLogSink.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/tests/support/ProcessRun.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include "delivery/tests/support/RecordingProxy.h"
#include "delivery/tests/support/S3rverPeer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <csignal>
#include <fstream>
#include <random>
#include <set>

using namespace Courier;

namespace
{
// Upper bound on the frames Await gives one task. Answers come from real sockets and processes in
// wall time, so the bound has to be generous; running out of it fails the expectation in Await.
constexpr int NetworkFrames = 20'000'000;
const std::string PoolId = "ap-northeast-1:0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";
const std::string Bucket = "tessel-bucket";

std::string Base64(const std::string& bytes)
{
    // Base64 takes 4 characters for each 3 bytes, rounded up, and EVP_EncodeBlock also writes a
    // closing NUL, hence the + 1. For 4 bytes the buffer is 4 * 2 + 1 = 9 and the returned length
    // is 8.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    // The returned length leaves out the NUL, so this cuts it off the text.
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The development server's identity pool, s3rver behind a recording proxy, and AwsClient
// set up against them.
class AwsClientPeersTest : public ::testing::Test
{
protected:
    // The members s3rver and proxy are initialised before this body runs, so proxy.Endpoint() can
    // already be used here. The development server is started in the body because its state file
    // needs the folder first.
    AwsClientPeersTest()
    {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("aws-peers-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        // Credentials live one second: every call renews them.
        devserver = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--port", "0", "--state", (folder / "dev.db").string(),
                                     "--identity-pool-id", PoolId, "--credential-lifetime", "1"});
        // With port 0 the server is given a free port at start, so the number has to be read back
        // before the identity endpoint can be written.
        const int port = devserver->ReadPort();
        EXPECT_GT(port, 0);
        auto& settings = Engine::Settings::Instance();
        settings.Set("storage.s3Endpoint", proxy.Endpoint());
        settings.Set("storage.pathStyle", true);
        settings.Set("storage.identityEndpoint", "http://127.0.0.1:" + std::to_string(port) + "/identity");
        // The client is static and outlives a single fixture, so it is reset once the new
        // endpoints are in place and before the test configures it.
        AwsClient::ResetForTests();
    }
    ~AwsClientPeersTest() override
    {
        // The client and the settings are reset while the servers still run, and the development
        // server is stopped before the folder with its state file is deleted. The proxy and then
        // s3rver end afterwards, as members are destroyed in reverse order.
        AwsClient::ResetForTests();
        Engine::Settings::Instance().Clear();
        devserver->Stop(SIGTERM);
        std::filesystem::remove_all(folder);
    }

    // Takes a pool id and so is not the hook that gtest calls by itself: each test must call it
    // before its first request.
    void SetUp(const std::string& poolId)
    {
        AwsClient::SetUp(
            std::make_shared<AwsClientConfig>(0, 0, poolId, std::chrono::seconds(3600), nullptr));
    }

    // Starts the task and steps the loop until it is done, which lets a test use the asynchronous
    // client in a straight line. An exception from the task comes out of Result() and so reaches
    // the caller, as the refusal test below relies on.
    template <typename T> T Await(Engine::Task<T> task)
    {
        auto running = Engine::StartTask(std::move(task));
        EXPECT_TRUE(loop.RunUntil([&] { return running.IsDone(); }, NetworkFrames));
        if constexpr (std::is_void_v<T>)
        {
            // Nothing is returned for void, but Result() is still called so that a failed task
            // does not pass unnoticed.
            running.Result();
        }
        else
        {
            return running.Result();
        }
    }

    // Runs botocore's signer over the recorded requests; answers its exit code and output.
    Tessel::Testing::ProcessResult VerifySignatures(const std::vector<RecordingProxy::Request>& requests)
    {
        // botocore signs again with this fixed region and key pair, so the signatures agree only
        // if the client signed with the same values.
        nlohmann::json document{
            {"region", "ap-northeast-1"}, {"accessKeyId", "S3RVER"}, {"secretKey", "S3RVER"}};
        for (const auto& request : requests)
        {
            nlohmann::json headers = nlohmann::json::array();
            for (const auto& [name, value] : request.headers)
            {
                headers.push_back({name, value});
            }
            // The body goes in as Base64 because a JSON string must be valid UTF-8 and the uploads
            // are random bytes. The first push_back turns the absent "requests" entry into an
            // array.
            document["requests"].push_back({{"method", request.method},
                                            {"url", proxy.Endpoint() + request.target},
                                            {"headers", headers},
                                            {"body", Base64(request.body)}});
        }
        const auto file = folder / "requests.json";
        // The stream is a temporary, closed at the end of this statement, so the whole document is
        // on disk before Python opens it.
        std::ofstream(file) << document.dump();
        return Tessel::Testing::RunProcess(
            {"/usr/bin/python3", TESSEL_SOURCE_DIR "/delivery/tests/support/verify_sigv4.py", file.string()},
            "", folder);
    }

    std::filesystem::path folder;
    Engine::FrameLoop loop;
    Engine::ScopedTestLog log;
    std::unique_ptr<ServerProcess> devserver;
    // Must stay declared before proxy, whose initialiser asks it for its port.
    S3rverPeer s3rver{{Bucket}};
    RecordingProxy proxy{s3rver.Port()};
};

TEST_F(AwsClientPeersTest, EveryRequestCarriesASignatureThatBotocoreAgreesWith)
{
    SetUp(PoolId);
    std::string content(70000, '\0');
    // The fixed seed gives the same bytes in each run, and the low byte of each number may take
    // any value, NUL and non-ASCII included.
    std::mt19937 random(7);
    for (auto& c : content)
    {
        c = static_cast<char>(random());
    }
    const auto file = folder / "upload.db";
    std::ofstream(file, std::ios::binary) << content;

    // The bucket comes first and the rest of the location is a key prefix, as the stored file's
    // path checked below shows.
    const std::string location = Bucket + "/tessel/vantor/data_migration/prd";
    // The second key holds a slash, a space and a plus, which a URL path and a signature must
    // encode alike.
    for (const std::string key : {"ABCDEFGH2345.db", "dir/a b+c.db"})
    {
        SCOPED_TRACE(key);
        Await(AwsClient::PutObjectAsync(location, file.string(), key));
        const auto bytes = Await(AwsClient::GetObjectAsync(location, key));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
        const auto metadata = Await(AwsClient::GetObjectMetadataAsync(location, key));
        EXPECT_EQ(metadata.ContentLength, 70000);
        // The wide margin only shows that the date was read as the right instant, without
        // depending on how long the test takes.
        EXPECT_LT(std::chrono::abs(metadata.LastModified - std::chrono::system_clock::now()),
                  std::chrono::minutes(5));
    }
    // The key prefix of the location lies inside the bucket.
    EXPECT_TRUE(std::filesystem::exists(s3rver.Folder() / Bucket / "tessel/vantor/data_migration/prd" /
                                        "ABCDEFGH2345.db._S3rver_object"));

    const auto requests = proxy.Requests();
    // Two keys with a put, a get and a metadata read each make 6 requests. This is an ASSERT
    // because the lines below index up to 5.
    ASSERT_EQ(requests.size(), 6u);
    // Requests 3 to 5 belong to the second key, so 4 is its get and 5 its metadata read. Both
    // encode the space as %20 and the plus as %2B, but the get keeps the slash inside the key
    // while the metadata read sends it as %2F.
    EXPECT_EQ(requests[4].target, "/tessel-bucket/tessel/vantor/data_migration/prd/dir/a%20b%2Bc.db");
    EXPECT_EQ(requests[5].target, "/tessel-bucket/tessel/vantor/data_migration/prd/dir%2Fa%20b%2Bc.db");
    std::set<std::string> sessionTokens;
    for (const auto& request : requests)
    {
        sessionTokens.insert(request.headers.find("x-amz-security-token")->second);
    }
    // Six different tokens mean that no two requests were signed with the same credentials.
    EXPECT_EQ(sessionTokens.size(), requests.size()) << "credentials are renewed when they expire";

    const auto verified = VerifySignatures(requests);
    EXPECT_EQ(verified.exitCode, 0) << verified.out << verified.err;
    // The script prints one line per request.
    EXPECT_EQ(std::count(verified.out.begin(), verified.out.end(), '\n'), 6) << verified.out;

    // The signer is not vacuous: a changed body or path no longer matches.
    auto tampered = requests;
    // Flipping the lowest bit of one byte in the put's body changes its digest, and the extra
    // letter on the get's target changes the path that was signed. The two cases thus break
    // different parts of the signature.
    tampered[0].body[0] ^= 1;
    tampered[1].target += "x";
    const auto refused = VerifySignatures({tampered[0], tampered[1]});
    EXPECT_EQ(refused.exitCode, 1);
    // Without this line the exit code alone could hide that just one of the two was refused.
    EXPECT_EQ(refused.out.find("ok "), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("payload digest differs from the body"), std::string::npos) << refused.out;
}

TEST_F(AwsClientPeersTest, AnUnknownIdentityPoolIsRefusedBeforeAnyStorageRequest)
{
    SetUp("ap-northeast-1:00000000-0000-0000-0000-000000000000");
    try
    {
        Await(AwsClient::GetObjectAsync(Bucket, "ABCDEFGH2345.db"));
        // Reached only if the call succeeds. FAIL returns from the test, so the catch below does
        // not see it.
        FAIL() << "expected a refusal";
    }
    catch (const AmazonServiceException& error)
    {
        EXPECT_EQ(error.ErrorCode(), "ResourceNotFoundException");
        EXPECT_EQ(error.StatusCode(), 400);
    }
    // The refusal came from the identity endpoint, which is not behind the proxy, so an empty
    // record shows that storage was not contacted.
    EXPECT_TRUE(proxy.Requests().empty());
}
} // namespace
