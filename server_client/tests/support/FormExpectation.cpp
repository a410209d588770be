#include "FormExpectation.h"

#include "server_client/Domain/Encryptor.h"
#include "server_client/Domain/StringExtension.h"
#include "server_client/Infrastructure/FormUrlEncoding.h"

#include <gtest/gtest.h>

using ZQ::Vantor::Domain::Encryptor;
using ZQ::Vantor::Domain::StringExtension;

ExpectedField Plain(std::string key, std::string value)
{
    return {std::move(key), ExpectedField::Encoding::Plain, std::move(value)};
}
ExpectedField Encrypted(std::string key, std::string value)
{
    return {std::move(key), ExpectedField::Encoding::Encrypted, std::move(value)};
}
ExpectedField Escaped(std::string key, std::string value)
{
    return {std::move(key), ExpectedField::Encoding::Escaped, std::move(value)};
}

ExpectedField RequestIdField()
{
    return {"rqid", ExpectedField::Encoding::RequestId, ""};
}

void ExpectForm(const ReceivedRequest& request, const std::vector<ExpectedField>& expected,
                const std::string& serverKey)
{
    SCOPED_TRACE(request.path + ": " + request.body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : request.fields)
    {
        keys.push_back(key);
    }
    std::vector<std::string> expectedKeys;
    for (const auto& field : expected)
    {
        expectedKeys.push_back(field.key);
    }
    ASSERT_EQ(keys, expectedKeys);

    const Encryptor encryptor(16, serverKey);
    for (const auto& field : expected)
    {
        const auto& sent = request.fields.at(field.key);
        switch (field.encoding)
        {
        case ExpectedField::Encoding::Plain:
            EXPECT_EQ(sent, field.value) << field.key;
            break;
        case ExpectedField::Encoding::Encrypted:
            EXPECT_EQ(encryptor.Decrypt(sent), field.value) << field.key;
            EXPECT_TRUE(field.value.empty() || sent != field.value) << field.key << " travels in plain";
            break;
        case ExpectedField::Encoding::Escaped:
        {
            const auto escaped = StringExtension::UrlEncode(field.value);
            EXPECT_EQ(sent, escaped) << field.key;
            const auto wire = field.key + "=" + ZQ::Vantor::Infrastructure::FormUrlEncoding::Escape(escaped);
            EXPECT_NE(request.body.find(wire), std::string::npos) << wire;
            break;
        }
        case ExpectedField::Encoding::RequestId:
            EXPECT_EQ(sent.size(), 32u) << sent;
            EXPECT_EQ(sent.find_first_not_of("0123456789abcdef"), std::string::npos) << sent;
            break;
        }
    }
}
