/*
 * Covers the two kinds of answer a ResponseContext can hold: raw bytes from the server, converted
 * to the type a reader asks for, and a ready value, handed out only as the type it has.
 */
#include "server_client/Infrastructure/ResponseContext.h"

#include <gtest/gtest.h>

using ZQ::Vantor::Infrastructure::ResponseContext;

TEST(ResponseContextTest, RealAnswersConvertAfreshForEachReader)
{
    ResponseContext response(ResponseContext::Bytes{'{', '"', 'a', '"', ':', '1', '}'}, 201, {{"X-Id", "7"}});
    EXPECT_EQ(response.GetResponseAs<nlohmann::json>(), nlohmann::json({{"a", 1}}));
    // Kept for comparison further down: reading the answer as text and bytes in between must not
    // discard this parse.
    const auto* parsed = response.GetResponse<nlohmann::json>();
    EXPECT_EQ(response.GetResponseAs<std::string>(), R"({"a":1})");
    EXPECT_EQ(response.GetResponseAs<ResponseContext::Bytes>()->size(), 7u);
    // A type that raw bytes cannot be converted to gives an empty result, not an exception.
    EXPECT_EQ(response.GetResponseAs<int>(), std::nullopt);
    EXPECT_EQ(response.GetResponse<int>(), nullptr);
    EXPECT_EQ(response.GetResponseAs<nlohmann::json>(), nlohmann::json({{"a", 1}}));
    // Later readers get the kept parse, not a new one.
    EXPECT_EQ(response.GetResponse<nlohmann::json>(), parsed);
    EXPECT_EQ(response.StatusCode(), 201);
    EXPECT_EQ(response.ResponseHeaders().at("X-Id"), "7");

    ResponseContext broken(ResponseContext::Bytes{'n', 'o'}, 200, {});
    EXPECT_EQ(broken.GetResponseAs<std::string>(), "no");
    // Parsing happens on reading, so a malformed body can be constructed and read as text and
    // fails only here.
    EXPECT_THROW(broken.GetResponseAs<nlohmann::json>(), nlohmann::json::parse_error);
}

TEST(ResponseContextTest, ReadyValuesAreReturnedAsTheyAre)
{
    ResponseContext mock(std::any(nlohmann::json{{"_td", "x"}}));
    EXPECT_EQ(mock.StatusCode(), 200);
    EXPECT_TRUE(mock.ResponseHeaders().empty());
    EXPECT_FALSE(mock.GetRawData().has_value());
    EXPECT_EQ(mock.GetResponseAs<nlohmann::json>(), nlohmann::json({{"_td", "x"}}));
    EXPECT_EQ(mock.GetResponse<nlohmann::json>()->at("_td"), "x");
    // Unlike raw bytes, a ready value is not converted, so asking for another type throws.
    EXPECT_THROW(mock.GetResponseAs<std::string>(), std::bad_any_cast);
    EXPECT_THROW(mock.GetResponse<std::string>(), std::bad_any_cast);

    // The braces keep this from being read as a function declaration.
    ResponseContext empty{std::any()};
    EXPECT_EQ(empty.GetResponseAs<nlohmann::json>(), std::nullopt);
    EXPECT_EQ(empty.GetResponse<nlohmann::json>(), nullptr);
}
