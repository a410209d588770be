/*
 * Checks the two ways text is masked: by value, for secrets registered beforehand, and by name,
 * for whatever follows a name such as token or password. A fixed table covers the formats, and
 * seeded random text looks for combinations the table misses.
 */
#include "services/Report/SecretMask.h"

#include "engine/Files/Random.h"

#include <gtest/gtest.h>

using namespace Tessel;

TEST(SecretMaskTest, KnownSecretsAndValuesOfSecretNamesAreMasked)
{
    SecretMask mask;
    mask.AddSecret("S3CR3T-KEY-VALUE");
    mask.AddSecret("ab"); // too short to mask by value
    struct Case
    {
        const char* text;
        const char* masked;
    };
    // A secret name needs a separator and a value: "the key of the door" stays as it is, and so
    // does "token=" at the end of the text.
    for (const auto& c : std::vector<Case>{
             {"key is S3CR3T-KEY-VALUE here", "key is *** here"},
             {"login_token=abc123&user_id=7", "login_token=***&user_id=7"},
             {R"({"loginToken": "tok-1", "userId": "7"})", R"({"loginToken": "***", "userId": "7"})"},
             {"Password: hunter2, next", "Password: ***, next"},
             {"receipt='r-9'", "receipt='***'"},
             {"the key of the door", "the key of the door"},
             {"ab cd", "ab cd"},
             {"token=", "token="},
             {"token=&next", "token=***&next"},
             {"plain line", "plain line"},
         })
    {
        EXPECT_EQ(mask.Mask(c.text), c.masked) << c.text;
    }
}

TEST(SecretMaskTest, RandomTextIsMaskedWithoutLeakingTheSecret)
{
    SecretMask mask;
    mask.AddSecret("LEAKME");
    Engine::Random::InitState(17);
    // Mixes separators, quotes, secret names and the secret's own letters, so that the two ways of
    // masking meet in one text.
    const std::string alphabet = "ab=: \"'&,}tokenkeyLEAKME";
    for (int run = 0; run < 2000; ++run)
    {
        std::string text;
        const int length = Engine::Random::Range(0, 80);
        for (int i = 0; i < length; ++i)
        {
            text += alphabet[static_cast<std::size_t>(
                Engine::Random::Range(0, static_cast<int>(alphabet.size())))];
        }
        EXPECT_EQ(mask.Mask(text).find("LEAKME"), std::string::npos) << text;
    }
}
