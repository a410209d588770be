/*
 * Checks how ResponseValidator turns error codes inside an answer into exceptions. A mock placed
 * behind the validator supplies the answer, so the whole exchange finishes without a server or a
 * frame loop. Validate returns the exception, or null if the answer passed, and Raised narrows it
 * to the expected type so that a test can read its members. The cases cover what counts as a code,
 * which exception it leads to, and how the encrypted parameter list is read.
 */
#include "server_client/Domain/ResponseValidator.h"

#include "engine/Log/ProcessLogger.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Log/TestLogSink.h"
#include "server_client/Domain/ResponseParseException.h"
#include "server_client/Domain/VantorException.h"
#include "server_client/Infrastructure/MockDecorator.h"
#include "server_client/Infrastructure/NetworkClient.h"

#include <gtest/gtest.h>

using namespace ZQ::Vantor::Domain;
using namespace ZQ::Vantor::Infrastructure;

namespace
{
class ResponseValidatorTest : public ::testing::Test
{
protected:
    // Runs the answer through the validator; no network is involved.
    std::exception_ptr Validate(const nlohmann::json& answer)
    {
        auto logger = std::make_shared<Engine::ProcessLogger>();
        // The validator must stand before the mock, since it examines the answer that comes back
        // from the rest of the chain.
        NetworkClient client(
            "http://unused", std::chrono::seconds(1), nullptr, logger,
            {std::make_shared<ResponseValidator>(logger, encryptor),
             std::make_shared<MockDecorator>(std::map<std::string, std::any>{{"/api/x", answer}})});
        auto running = Engine::StartTask(client.PostAsync<nlohmann::json>("/api/x", std::nullopt, {}));
        // Nothing in this chain has to wait, so the task is finished as soon as it has been
        // started.
        EXPECT_TRUE(running.IsDone());
        if (!running.IsFaulted())
        {
            EXPECT_EQ(running.Result(), answer);
        }
        return running.Error();
    }

    // Rethrows the stored exception and returns a copy of it as T. An exception of another type
    // ends in the runtime_error below, which fails the test and shows the answer, so some tests
    // call this without using the result.
    template <typename T> T Raised(const nlohmann::json& answer)
    {
        try
        {
            std::rethrow_exception(Validate(answer));
        }
        catch (const T& error)
        {
            return error;
        }
        catch (...)
        {
        }
        throw std::runtime_error("not raised as expected: " + answer.dump());
    }

    // Shared with the validator, so that the tests can encrypt parameters with the key it decrypts
    // them with.
    std::shared_ptr<Encryptor> encryptor = std::make_shared<Encryptor>(16, "key");
    Engine::ScopedTestLog log;
};
} // namespace

TEST_F(ResponseValidatorTest, AnswersWithoutAPositiveCodePassUnchanged)
{
    // Zero and negative numbers are no errors either. An answer that passes must also leave the
    // log empty, which is checked after the loop.
    for (const auto& answer :
         {nlohmann::json::object(), nlohmann::json{{"_errCode", 0}}, nlohmann::json{{"_errCode", -2}},
          nlohmann::json{{"_errCode", "abc"}}, nlohmann::json{{"_errCode", nullptr}, {"_td", "x"}},
          // Numbers that are not whole, or beyond 64 bits, are no code.
          nlohmann::json{{"_errCode", 5003.5}}, nlohmann::json{{"_errCode", "5003.5"}},
          nlohmann::json{{"_errCode", 1e300}}, nlohmann::json{{"_errCode", "5003x"}},
          nlohmann::json{{"_errCode", true}}})
    {
        EXPECT_EQ(Validate(answer), nullptr) << answer.dump();
    }
    EXPECT_TRUE(log->Messages().empty());
}

TEST_F(ResponseValidatorTest, PositiveCodesBecomeVantorExceptionsWithTheServerMessage)
{
    const struct
    {
        nlohmann::json answer;
        // Holds the full 64-bit code, which can differ from the type: 4294972299 is 2^32 + 5003,
        // so ErrorCode keeps the large number while the type is that of 5003.
        std::int64_t code;
        ErrorType type;
        // The separator stays when the answer has no _errMsg, so the text then ends in a comma and
        // a space.
        std::string message;
    } cases[] = {
        {{{"_errCode", "5003"}, {"_errMsg", "stale"}}, 5003, ErrorType::TokenError, "errorCode: 5003, stale"},
        // Whole numbers written with decimals, as numbers or texts.
        {{{"_errCode", 5003.0}}, 5003, ErrorType::TokenError, "errorCode: 5003, "},
        {{{"_errCode", "5022.0"}}, 5022, ErrorType::SpendCoinError, "errorCode: 5022, "},
        {{{"_errCode", 5.001e3}}, 5001, ErrorType::InternalServerError, "errorCode: 5001, "},
        {{{"_errCode", 5022}}, 5022, ErrorType::SpendCoinError, "errorCode: 5022, "},
        {{{"_errCode", 777}, {"_errMsg", "odd"}}, 777, static_cast<ErrorType>(777), "errorCode: 777, odd"},
        // ErrorType reads the low 32 bits.
        {{{"_errCode", (1LL << 32) + 5003}},
         (1LL << 32) + 5003,
         ErrorType::TokenError,
         "errorCode: 4294972299, "},
    };
    for (const auto& c : cases)
    {
        const auto error = Raised<VantorException>(c.answer);
        EXPECT_EQ(error.ErrorCode(), c.code);
        EXPECT_EQ(error.ErrorType(), c.type);
        EXPECT_EQ(std::string(error.what()), c.message);
    }
    // Drops the lines logged by the cases above, because the comparison below expects exactly two.
    log->Clear();
    Raised<VantorException>({{"_errCode", 5001}, {"_errMsg", "boom"}});
    EXPECT_EQ(log->Messages(Engine::LogType::Log),
              (std::vector<std::string>{"errorMessage: boom",
                                        "VantorException: errorCode: 5001, boom , params: boom"}));
}

TEST_F(ResponseValidatorTest, DuplicateCodesCarryTheDecryptedParamsList)
{
    // The parameters are a JSON list encrypted as one text. The second entry has no acdt and must
    // come out with an empty date instead of failing.
    const auto acquired = Raised<VantorAcquireFreeCurrencyException>(
        {{"_errCode", 5023},
         {"_params", encryptor->Encrypt(R"([{"atd":"g1","acdt":"2024-01-02"},{"atd":"g2"}])")}});
    EXPECT_EQ(acquired.ErrorCode(), 5023);
    EXPECT_EQ(acquired.DuplicateFreeGems(), (DuplicateFreeGemList{{"g1", "2024-01-02"}, {"g2", ""}}));

    // Without _params the exception is still raised, with an empty list.
    EXPECT_TRUE(Raised<VantorAcquireFreeCurrencyException>({{"_errCode", 5023}}).DuplicateFreeGems().empty());

    // For 5025 the date is taken from rvdt, and an acdt beside it is ignored, the reverse of what
    // 5023 reads. The code is given as text here and counts just the same.
    const auto received = Raised<VantorReceiveFreeCurrencyException>(
        {{"_errCode", "5025"},
         {"_params", encryptor->Encrypt(R"([{"atd":"r1","rvdt":"x","acdt":"ignored"}])")}});
    EXPECT_EQ(received.DuplicateFreeGems(), (DuplicateFreeGemList{{"r1", "x"}}));
}

TEST_F(ResponseValidatorTest, AnswersThatAreNotObjectsFailToParse)
{
    // A list and a bare text fail because the answer itself is no object. In the last case the
    // answer is one, but its decrypted parameters are a single object where a list is needed.
    Raised<ResponseParseException>(nlohmann::json::array({1, 2}));
    Raised<ResponseParseException>("text");
    Raised<ResponseParseException>({{"_errCode", 5023}, {"_params", encryptor->Encrypt(R"({"atd":"g1"})")}});
}
