/*
 * Runs the static AwsClient against local servers: a fake peer that hands out credentials and
 * stores objects, and a raw socket server that accepts connections but does not answer. Calls are
 * started as tasks and advance only while a test runs the frame loop; their failures surface when
 * Result is read. AwsClient keeps its state between calls, so the fixture resets it before and
 * after each test. Tests then call SetUp with a retry count, an interval and a time-out, and check
 * requests, log lines and exceptions.
 */
#include "delivery/Storage/AwsClient.h"

#include "delivery/Storage/AmazonServiceException.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"
#include "engine/Files/Settings.h"
#include "engine/Log/TestLogSink.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/tests/support/RawSocketServer.h"

#include "delivery/tests/support/FakeStoragePeer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Courier;

namespace
{
// A bound in frames, so a call that does not finish fails its test instead of hanging the run.
constexpr int NetworkFrames = 5'000'000;
const std::string PoolId = "ap-northeast-1:11111111-2222-3333-4444-555555555555";

// The destructor's body runs while the loop and the peer still exist, so the client is reset
// before anything it may be using goes away. Settings and the time scale are global too and must
// be put back, or the next test would inherit them.
class AwsClientTest : public ::testing::Test
{
protected:
    AwsClientTest()
    {
        AwsClient::ResetForTests();
        UseEndpoints(peer.S3Endpoint());
        // Seed and test name make up the folder name, so tests of one run do not share files.
        folder = std::filesystem::temp_directory_path() /
                 ("aws-client-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~AwsClientTest() override
    {
        AwsClient::ResetForTests();
        Engine::Settings::Instance().Clear();
        Engine::Time::SetTimeScale(1);
        std::filesystem::remove_all(folder);
    }

    // Only the S3 endpoint varies. Identity requests keep going to the fake peer, so credentials
    // still arrive when S3 itself is silent. Tests that switch endpoints do it before SetUp.
    void UseEndpoints(const std::string& s3Endpoint)
    {
        auto& settings = Engine::Settings::Instance();
        settings.Set("storage.s3Endpoint", s3Endpoint);
        settings.Set("storage.identityEndpoint", peer.IdentityEndpoint());
        settings.Set("storage.pathStyle", true);
    }

    // Has parameters and so hides gtest's virtual SetUp() without overriding it: the framework
    // does not call it, each test does. At the default 0.1 s per frame the default time-out of
    // 3600 s lasts 36,000 frames, which leaves the local servers time to answer.
    void SetUp(int maxRetryCount, int retryIntervalMilliseconds, double timeoutSeconds = 3600,
               const std::string& poolId = PoolId)
    {
        AwsClient::SetUp(std::make_shared<AwsClientConfig>(
            maxRetryCount, retryIntervalMilliseconds, poolId,
            std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000)), warnings));
    }

    template <typename T> void Finish(const Engine::RunningTask<T>& running, float deltaTime = 0.1f)
    {
        // ASSERT_TRUE leaves only this helper, so after a failure the calling test still goes on
        // to its next line.
        ASSERT_TRUE(loop.RunUntil([&] { return running.IsDone(); }, NetworkFrames, deltaTime));
    }

    std::filesystem::path WriteFile(const std::string& name, const std::string& content)
    {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    Engine::FrameLoop loop;
    Engine::ScopedTestLog log;
    // Handed to the client through its configuration and receives the warnings and errors; the
    // general call lines and the exceptions are looked up in the other log.
    std::shared_ptr<Engine::TestLogSink> warnings = std::make_shared<Engine::TestLogSink>();
    FakeStoragePeer peer;
    std::filesystem::path folder;
};

TEST_F(AwsClientTest, SetUpWithoutConfigAndCallsBeforeSetUpFail)
{
    EXPECT_THROW(
        {
            try
            {
                AwsClient::SetUp(nullptr);
            }
            catch (const std::invalid_argument& error)
            {
                // The handler checks the message and throws on, so that EXPECT_THROW can check the
                // type as well.
                EXPECT_STREQ(error.what(), "AwsClientConfigが設定されていません");
                throw;
            }
        },
        std::invalid_argument);

    // Starting the call does not throw. The failure stays in the task until Result, no request
    // reaches the peer, and the line describing the call is logged all the same.
    auto running = Engine::StartTask(AwsClient::GetObjectAsync("bucket", "name.db"));
    Finish(running);
    try
    {
        running.Result();
        FAIL() << "expected a failure";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "AwsClientのセットアップが完了していません");
    }
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_EQ(log->Messages(Engine::LogType::Log),
              std::vector<std::string>{"AwsAPIClient.GetObjectAsync Bucket[ bucket ] FileName[ name.db ]"});
}

TEST_F(AwsClientTest, PutGetAndMetadataRoundTripUnderTheBucketsKeyPrefix)
{
    SetUp(0, 0);
    // The explicit length keeps the zero byte and what follows; without it the string would end
    // after "db".
    const std::string content("db\0bytes", 8);
    const auto file = WriteFile("local.db", content);
    auto put = Engine::StartTask(AwsClient::PutObjectAsync("bucket/tessel/prd", file.string(), "dir/a b.db"));
    Finish(put);
    put.Result();
    auto get = Engine::StartTask(AwsClient::GetObjectAsync("bucket/tessel/prd", "dir/a b.db"));
    Finish(get);
    EXPECT_EQ(std::string(get.Result().begin(), get.Result().end()), content);
    auto metadata = Engine::StartTask(AwsClient::GetObjectMetadataAsync("bucket/tessel/prd", "dir/a b.db"));
    Finish(metadata);
    EXPECT_EQ(metadata.Result().ContentLength, 8);
    EXPECT_EQ(std::chrono::system_clock::to_time_t(metadata.Result().LastModified), 1798607586);

    const auto requests = peer.ObjectRequests();
    // Stops here on a wrong count, because the lines below index the list.
    ASSERT_EQ(requests.size(), 3u);
    // Get and put keep the key's '/' as a separator; metadata escapes the key as URI data.
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].target, "/bucket/tessel/prd/dir/a%20b.db");
    EXPECT_EQ(requests[0].headers.at("x-amz-acl"), "private");
    EXPECT_EQ(requests[1].target, "/bucket/tessel/prd/dir/a%20b.db");
    EXPECT_EQ(requests[2].method, "HEAD");
    EXPECT_EQ(requests[2].target, "/bucket/tessel/prd/dir%2Fa%20b.db");
    for (const auto& request : requests)
    {
        EXPECT_EQ(request.headers.at("x-amz-security-token"), "TOKEN1");
        EXPECT_TRUE(request.headers.at("Authorization").starts_with("AWS4-HMAC-SHA256 Credential=AKID1/"));
    }
    // One identity and one set of credentials serve every call.
    EXPECT_EQ(peer.CredentialCount(), 1);
    // The session token seen in the request headers must not turn up in any log line.
    for (const auto& message : log->Messages())
    {
        EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
        EXPECT_EQ(message.find("TOKEN1"), std::string::npos) << message;
    }
}

TEST_F(AwsClientTest, RetriesFollowTheConfiguredCountAndTheLastFailureReachesTheCaller)
{
    peer.FailObjects(true);
    for (const int maxRetryCount : {0, 3})
    {
        SCOPED_TRACE(maxRetryCount);
        log->Clear();
        warnings->Clear();
        // The peer goes on collecting requests across both rounds, so each round counts from where
        // it began.
        const auto before = peer.ObjectRequests().size();
        // The second round sets up again without a reset, and its new retry count has to take
        // effect.
        SetUp(maxRetryCount, 1000);
        auto running = Engine::StartTask(AwsClient::GetObjectAsync("bucket", "name.db"));
        Finish(running);
        EXPECT_THROW(
            {
                try
                {
                    running.Result();
                }
                catch (const AmazonServiceException& error)
                {
                    EXPECT_STREQ(error.what(), "InternalError: We encountered an internal error.");
                    EXPECT_EQ(error.StatusCode(), 500);
                    throw;
                }
            },
            AmazonServiceException);
        // The count covers retries only: 0 gives one request and 3 gives four. Each attempt logs
        // an error and an exception, while the warnings number the retries from 1, so the first
        // attempt has none.
        EXPECT_EQ(peer.ObjectRequests().size() - before, static_cast<std::size_t>(maxRetryCount + 1));
        std::vector<std::string> expectedWarnings;
        for (int i = 1; i <= maxRetryCount; ++i)
        {
            expectedWarnings.push_back("通信エラーのためリトライ:" + std::to_string(i));
        }
        EXPECT_EQ(warnings->Messages(Engine::LogType::Warning), expectedWarnings);
        EXPECT_EQ(
            warnings->Messages(Engine::LogType::Error),
            std::vector<std::string>(maxRetryCount + 1,
                                     "DoGetObjectAsync: Error [ InternalError: We encountered an internal "
                                     "error. ]"));
        EXPECT_EQ(log->Messages(Engine::LogType::Exception).size(),
                  static_cast<std::size_t>(maxRetryCount + 1));
    }
}

TEST_F(AwsClientTest, MetadataAndPutFailuresLogTheirOwnLines)
{
    SetUp(0, 0);
    auto metadata = Engine::StartTask(AwsClient::GetObjectMetadataAsync("bucket", "missing.db"));
    Finish(metadata);
    // A reply to HEAD carries no body, so there is no service error to quote and the message falls
    // back on the HTTP status line.
    EXPECT_THROW(metadata.Result(), AmazonServiceException);
    // The local file does not exist, so this fails on opening it and raises a plain runtime error
    // instead of a service exception.
    auto put =
        Engine::StartTask(AwsClient::PutObjectAsync("bucket", (folder / "absent.db").string(), "x.db"));
    Finish(put);
    EXPECT_THROW(put.Result(), std::runtime_error);
    EXPECT_EQ(warnings->Messages(Engine::LogType::Error),
              (std::vector<std::string>{"GetObjectMetadataAsync: Error[ HTTP/1.1 404 Not Found] ",
                                        "PutObjectAsync: Error[ Could not open file \"" +
                                            (folder / "absent.db").string() + "\" ]"}));
}

TEST_F(AwsClientTest, AnAttemptTimesOutOnScaledFrameTime)
{
    RawSocketServer silent(RawSocketServer::Behaviour::Hold);
    UseEndpoints(silent.Url());
    SetUp(0, 0, 10);
    // No frame has run yet, so the pause below covers the whole connecting phase, however many
    // frames it takes.
    auto running = Engine::StartTask(AwsClient::GetObjectAsync("bucket", "name.db"));
    // Paused: the credentials arrive and the request waits, but the time-out does not run.
    Engine::Time::SetTimeScale(0);
    ASSERT_TRUE(loop.RunUntil([&] { return silent.Accepted() > 0; }, NetworkFrames, 0.5f));
    // These 40 frames of 0.5 s would add up to 20 s, twice the time-out, if paused time counted.
    loop.RunFrames(40, 0.5f);
    EXPECT_FALSE(running.IsDone());
    Engine::Time::SetTimeScale(1);
    // 19 frames make 9.5 s of the 10 s allowed; the two further frames below bring it to 10.5 s.
    loop.RunFrames(19, 0.5f);
    EXPECT_FALSE(running.IsDone());
    loop.RunFrames(2, 0.5f);
    ASSERT_TRUE(running.IsDone());
    EXPECT_THROW(running.Result(), Engine::OperationCanceledException);
}

TEST_F(AwsClientTest, CancellingTheCallersTokenFailsEveryRemainingAttempt)
{
    RawSocketServer silent(RawSocketServer::Behaviour::Hold);
    UseEndpoints(silent.Url());
    SetUp(2, 100);
    Engine::CancellationTokenSource caller;
    auto running = Engine::StartTask(AwsClient::GetObjectAsync("bucket", "name.db", caller.Token()));
    // Waits for the connection, so the cancellation meets a request that is under way.
    ASSERT_TRUE(loop.RunUntil([&] { return silent.Accepted() > 0; }, NetworkFrames));
    caller.Cancel();
    Finish(running);
    EXPECT_THROW(running.Result(), Engine::OperationCanceledException);
    // Cancelling does not end the retry loop: both retries are still announced and each of the
    // three attempts logs its exception.
    EXPECT_EQ(warnings->Messages(Engine::LogType::Warning),
              (std::vector<std::string>{"通信エラーのためリトライ:1", "通信エラーのためリトライ:2"}));
    EXPECT_EQ(log->Messages(Engine::LogType::Exception).size(), 3u);
}

TEST_F(AwsClientTest, ASecondSetUpKeepsTheFirstIdentityPool)
{
    SetUp(0, 0, 3600, PoolId);
    SetUp(0, 0, 3600, "ap-northeast-1:99999999-0000-0000-0000-000000000000");
    auto running = Engine::StartTask(AwsClient::GetObjectMetadataAsync("bucket", "missing.db"));
    // The call ends in a failure that is not read, as only the first identity request matters
    // here.
    Finish(running);
    const auto requests = peer.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].headers.at("X-Amz-Target"), "AWSCognitoIdentityService.GetId");
    EXPECT_EQ(nlohmann::json::parse(requests[0].body).at("IdentityPoolId"), PoolId);
}

TEST(AwsClientReadFullyTest, ReadsEveryBlockToTheEnd)
{
    // Covers an empty stream, a single byte, exactly 16384 bytes, one byte more, and several times
    // that with a remainder.
    for (const std::size_t size : {0u, 1u, 16384u, 16385u, 100000u})
    {
        std::string data(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
        {
            data[i] = static_cast<char>(i * 31);
        }
        std::istringstream input(data);
        const auto bytes = AwsClient::ReadFully(input);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), data) << size;
    }
}
} // namespace
