/*
 * Drives IdentityPool through Handle alone, passing a target name, a JSON body and a clock value,
 * and checks the status and body that come back. One pool serves the whole test: the identity id
 * from the first call feeds two credential requests, and the same pool then receives a table of
 * requests it must refuse.
 */
#include "tools/devserver/IdentityPool.h"

#include <gtest/gtest.h>

using namespace Tessel::DevServer;

namespace
{
const std::string GetId = "AWSCognitoIdentityService.GetId";
const std::string GetCredentials = "AWSCognitoIdentityService.GetCredentialsForIdentity";

TEST(IdentityPoolTest, HandsOutCredentialsForIdentitiesOfItsPoolOnly)
{
    IdentitySettings settings;
    // Added to the 1000 passed as the time of the credential calls, this gives the Expiration of
    // 1060 checked below.
    settings.credentialSeconds = 60;
    IdentityPool pool(settings);

    const auto id =
        pool.Handle(GetId, nlohmann::json{{"IdentityPoolId", settings.identityPoolId}}.dump(), 1000);
    ASSERT_EQ(id.status, 200);
    const auto identityId = id.body.at("IdentityId").get<std::string>();
    EXPECT_TRUE(identityId.starts_with("ap-northeast-1:"));

    // Both calls use the same identity and the same time, so neither can account for the differing
    // session tokens.
    const auto first = pool.Handle(GetCredentials, nlohmann::json{{"IdentityId", identityId}}.dump(), 1000);
    const auto second = pool.Handle(GetCredentials, nlohmann::json{{"IdentityId", identityId}}.dump(), 1000);
    ASSERT_EQ(first.status, 200);
    const auto& credentials = first.body.at("Credentials");
    EXPECT_EQ(credentials.at("AccessKeyId"), "S3RVER");
    EXPECT_EQ(credentials.at("SecretKey"), "S3RVER");
    EXPECT_EQ(credentials.at("Expiration"), 1060);
    EXPECT_NE(credentials.at("SessionToken"), second.body.at("Credentials").at("SessionToken"));

    struct Case
    {
        std::string target;
        std::string body;
        std::string type;
    };
    // Status 400 is common to these cases, so only __type tells them apart. The 20000 blanks must
    // be answered like malformed JSON.
    const Case refusals[] = {
        {GetId, R"({"IdentityPoolId":"ap-northeast-1:other"})", "ResourceNotFoundException"},
        {GetCredentials, R"({"IdentityId":"ap-northeast-1:unknown"})", "ResourceNotFoundException"},
        {GetId, "not json", "SerializationException"},
        {GetId, std::string(20000, ' '), "SerializationException"},
        {"AWSCognitoIdentityService.DeleteIdentities", "{}", "UnknownOperationException"},
    };
    for (const auto& refusal : refusals)
    {
        const auto answer = pool.Handle(refusal.target, refusal.body, 1000);
        EXPECT_EQ(answer.status, 400) << refusal.target;
        EXPECT_EQ(answer.body.at("__type"), refusal.type) << refusal.target;
    }
}
} // namespace
