/*
 * Exercises the fetching and caching of Cognito credentials against HTTP servers run by the test
 * itself. The fixture joins a frame loop, a fake peer and a clock that the test moves by hand, so
 * expiry can be reached without waiting. The cache tests count what the peer was asked for; the
 * last test feeds fixed answers to CognitoIdentityClient and checks the exception that comes out.
 */
#include "delivery/Storage/CognitoAWSCredentials.h"

#include "delivery/Storage/AmazonServiceException.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Tasks/WhenAll.h"
#include "engine/tests/support/LoopbackHttpServer.h"

#include "delivery/tests/support/FakeStoragePeer.h"

#include <gtest/gtest.h>

using namespace Courier;

namespace
{
// Upper bound on frames while waiting for a network answer, so that a lost answer fails the test
// instead of hanging it.
constexpr int NetworkFrames = 5'000'000;

class CognitoAWSCredentialsTest : public ::testing::Test
{
protected:
    // Starts the task and turns the loop until it is done, which lets a test call asynchronous
    // code in a straight line. Result() hands back the value or rethrows the task's exception.
    template <typename T> T Await(Engine::Task<T> task)
    {
        auto running = Engine::StartTask(std::move(task));
        EXPECT_TRUE(loop.RunUntil([&] { return running.IsDone(); }, NetworkFrames));
        return running.Result();
    }

    // Declaration order matters here: the credentials are built last because their initializer
    // asks the peer for its endpoint and their clock callback reads now.
    Engine::FrameLoop loop;
    FakeStoragePeer peer;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    // The clock is a callback that reads the member at each call, so moving now forward ages
    // credentials that are already cached.
    CognitoAWSCredentials credentials{"ap-northeast-1:pool", CognitoIdentityClient(peer.IdentityEndpoint()),
                                      [this] { return now; }};
};

TEST_F(CognitoAWSCredentialsTest, CachedCredentialsAreRenewedBeforeTheyExpire)
{
    peer.SetCredentialSeconds(600);
    const auto first = Await(credentials.GetCredentialsAsync({}));
    EXPECT_EQ(first.AccessKeyId, "AKID1");
    EXPECT_EQ(first.SecretKey, "SECRET1");
    EXPECT_EQ(first.Token, "TOKEN1");

    // Still more than the margin away from expiry: the cache answers.
    now += std::chrono::minutes(4);
    // The credentials last 600 seconds, so after 4 minutes about 6 of the 10 remain.
    EXPECT_EQ(Await(credentials.GetCredentialsAsync({})).AccessKeyId, "AKID1");
    // Within the margin: renewed, for the identity already known.
    now += std::chrono::minutes(2);
    // Now 6 minutes have gone and about 4 remain, so the renewal margin lies between these two
    // checks.
    EXPECT_EQ(Await(credentials.GetCredentialsAsync({})).AccessKeyId, "AKID2");

    int getIdCalls = 0;
    for (const auto& request : peer.Requests())
    {
        // The comparison adds 1 or 0. The total must stay 1 although credentials were issued
        // twice, because the renewal reuses the identity id.
        getIdCalls += request.headers.at("X-Amz-Target") == "AWSCognitoIdentityService.GetId";
    }
    EXPECT_EQ(getIdCalls, 1);
    EXPECT_EQ(peer.CredentialCount(), 2);
}

TEST_F(CognitoAWSCredentialsTest, ConcurrentCallersShareOneFetch)
{
    std::vector<Engine::Task<ImmutableCredentials>> calls;
    calls.push_back(credentials.GetCredentialsAsync({}));
    calls.push_back(credentials.GetCredentialsAsync({}));
    // Both calls are waited for together, so the second asks while the first fetch is still open
    // and has to join it rather than find a filled cache.
    const auto both = Await(Engine::WhenAll(std::move(calls)));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].AccessKeyId, "AKID1");
    EXPECT_EQ(both[1].AccessKeyId, "AKID1");
    EXPECT_EQ(peer.CredentialCount(), 1);
}

TEST(CognitoIdentityClientTest, RefusalsAndMalformedAnswersFailClearly)
{
    struct Case
    {
        const char* name;
        int status;
        std::string body;
        std::string message;
    };
    // A refusal is reported as the part of __type after the '#', then the message; with no body
    // the HTTP status line stands in. The 200 cases are answers the client itself must reject.
    const Case cases[] = {
        {"refusal", 400,
         R"({"__type":"com.amazonaws.cognito.identity.model#NotAuthorizedException","message":"Unauthenticated access is not supported for this identity pool."})",
         "NotAuthorizedException: Unauthenticated access is not supported for this identity pool."},
        {"refusal without body", 503, "", "HTTP/1.1 503 Service Unavailable"},
        {"no identity", 200, R"({"Other":1})", "identity service: GetId answer without IdentityId"},
        {"not json", 200, "<html>", "identity service: GetId answer is not a JSON object"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh server for each case; its handler refers to c, which outlives it within the
        // iteration.
        LoopbackHttpServer server(
            [&](httplib::Server& s)
            {
                s.Post("/",
                       [&](const httplib::Request&, httplib::Response& response)
                       {
                           response.status = c.status;
                           response.set_content(c.body, "application/x-amz-json-1.1");
                       });
            });
        Engine::FrameLoop loop;
        auto running =
            Engine::StartTask(CognitoIdentityClient(server.Url("/")).GetId("ap-northeast-1:pool", {}));
        ASSERT_TRUE(loop.RunUntil([&] { return running.IsDone(); }, NetworkFrames));
        try
        {
            running.Result();
            // ADD_FAILURE does not return, so the remaining cases still run.
            ADD_FAILURE() << "expected a failure";
        }
        catch (const std::exception& error)
        {
            EXPECT_EQ(error.what(), c.message);
            // The exception type separates the two kinds: a status of 400 or more gives an
            // AmazonServiceException, a malformed 200 answer gives some other std::exception.
            EXPECT_EQ(dynamic_cast<const AmazonServiceException*>(&error) != nullptr, c.status >= 400);
        }
    }
}
} // namespace
