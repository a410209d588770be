/*
 * Sends an S3 client valid and damaged identity and storage answers from a loopback server and
 * checks that every call ends, with a value or with a std::exception. One seeded generator, shared
 * by the server's handlers under a mutex, draws the statuses, bodies and dates. The test runs one
 * call at a time, pumping the frame loop until it is done, and counts how it ended.
 */
#include "delivery/Storage/AmazonS3Client.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <random>

using namespace Courier;

namespace
{
// Bounds the wait for one call, so an answer that leaves the client waiting fails the test instead
// of hanging it.
constexpr int NetworkFrames = 5'000'000;
constexpr int Rounds = 150;

// Damages a valid answer the ways a broken peer would: cut short, bytes flipped, or noise.
std::string Mangle(std::mt19937& random, const std::string& valid)
{
    // One answer in four stays valid on average, so the success path is exercised too.
    switch (random() % 4)
    {
    case 0:
        return valid;
    case 1:
        // The + 1 lets the full length occur and avoids a remainder by zero for empty text: 10
        // characters are cut to between 0 and 10.
        return valid.substr(0, random() % (valid.size() + 1));
    case 2:
    {
        auto text = valid;
        // The three positions may coincide, so one to three bytes are hit; the check for empty
        // text prevents a remainder by zero.
        for (int i = 0; i < 3 && !text.empty(); ++i)
        {
            text[random() % text.size()] = static_cast<char>(random());
        }
        return text;
    }
    default:
    {
        // Gives 0 to 299 bytes, so an empty body is possible.
        std::string noise(random() % 300, '\0');
        for (auto& c : noise)
        {
            c = static_cast<char>(random());
        }
        return noise;
    }
    }
}

// Identity and storage answers from a seeded generator: statuses, bodies, dates, lengths and
// expiries valid, damaged or absurd. Every call must end with a value or an exception.
TEST(StorageAnswerFuzzTest, DamagedAnswersEndEveryCallWithoutCrashing)
{
    // The handlers run on the server's threads, and the generator must not be used by two of them
    // at once.
    std::mutex mutex;
    std::mt19937 random(20261230);
    // Covers a float, a negative number, a string, null, a value far beyond 64-bit integers and a
    // plausible integer.
    const std::vector<nlohmann::json> expirations{1e10, -5, "soon", nullptr, 1e300, 2000000000};
    // Declared after the mutex, the generator and the expirations, which its handlers use by
    // reference, so it is destroyed before them.
    LoopbackHttpServer server(
        [&](httplib::Server& s)
        {
            s.Post("/identity",
                   [&](const httplib::Request&, httplib::Response& response)
                   {
                       std::lock_guard lock(mutex);
                       const nlohmann::json valid{
                           {"IdentityId", "ap-northeast-1:x"},
                           {"Credentials",
                            {{"AccessKeyId", "AK"},
                             {"SecretKey", "SK"},
                             {"SessionToken", "ST"},
                             {"Expiration", expirations[random() % expirations.size()]}}}};
                       // Drawn independently of the body, so a 400 may carry valid credentials and
                       // a 200 may carry noise.
                       response.status = random() % 5 == 0 ? 400 : 200;
                       response.set_content(Mangle(random, valid.dump()), "application/x-amz-json-1.1");
                   });
            auto object = [&](const httplib::Request&, httplib::Response& response)
            {
                std::lock_guard lock(mutex);
                // 200 is listed twice, which makes it two answers in five.
                const int statuses[] = {200, 200, 403, 404, 500};
                response.status = statuses[random() % 5];
                response.set_header("Last-Modified", Mangle(random, "Wed, 30 Dec 2026 05:13:06 GMT"));
                response.set_content(
                    Mangle(random,
                           "<Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>"),
                    "application/xml");
            };
            s.Get(R"(/.*)", object);
        });

    Engine::FrameLoop loop;
    AmazonS3Client client(
        "ap-northeast-1", server.Url(""), true,
        CognitoAWSCredentials("ap-northeast-1:pool", CognitoIdentityClient(server.Url("/identity"))));
    int values = 0;
    int failures = 0;
    for (int round = 0; round < Rounds; ++round)
    {
        auto check = [&](auto task)
        {
            auto running = Engine::StartTask(std::move(task));
            // A failed ASSERT leaves only this lambda, not the test; that call is then missing
            // from the sum checked at the end.
            ASSERT_TRUE(loop.RunUntil([&] { return running.IsDone(); }, NetworkFrames)) << round;
            try
            {
                running.Result();
                ++values;
            }
            catch (const std::exception&)
            {
                ++failures;
            }
        };
        check(client.GetObjectMetadata("bucket", "key.db", {}));
        check(client.GetObject("bucket", "key.db", {}));
    }
    // Two calls in each of 150 rounds make 300 outcomes.
    EXPECT_EQ(values + failures, 2 * Rounds);
    // Both outcomes must occur; otherwise the answers would have exercised only one side of the
    // client.
    EXPECT_GT(values, 0);
    EXPECT_GT(failures, 0);
}
} // namespace
