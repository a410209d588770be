#include "FormExpectation.h"

#include "IndependentCipher.h"

#include <gtest/gtest.h>

#include <cctype>

namespace
{
// RFC 3986 percent-encoding with upper-case digits: what an escaped field carries.
std::string PercentEncoded(const std::string& value)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : value)
    {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
        {
            encoded += static_cast<char>(c);
        }
        else
        {
            encoded += {'%', Hex[c >> 4], Hex[c & 15]};
        }
    }
    return encoded;
}
} // namespace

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

    const IndependentCipher cipher(serverKey);
    for (const auto& field : expected)
    {
        const auto& sent = request.fields.at(field.key);
        switch (field.encoding)
        {
        case ExpectedField::Encoding::Plain:
            EXPECT_EQ(sent, field.value) << field.key;
            break;
        case ExpectedField::Encoding::Encrypted:
            EXPECT_EQ(cipher.Decrypt(sent), field.value) << field.key;
            EXPECT_TRUE(field.value.empty() || sent != field.value) << field.key << " travels in plain";
            break;
        case ExpectedField::Encoding::Escaped:
        {
            const auto escaped = PercentEncoded(field.value);
            EXPECT_EQ(sent, escaped) << field.key;
            // The form escapes the escape's percent signs once more; nothing else of it.
            std::string wire = field.key + "=";
            for (const char c : escaped)
            {
                wire += c == '%' ? std::string("%25") : std::string(1, c);
            }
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
