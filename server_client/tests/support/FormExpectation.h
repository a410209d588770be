#pragma once

#include "ScriptedServer.h"

#include <string>
#include <vector>

// One expected form field: its name, how it travels and the plain value it carries.
struct ExpectedField
{
    enum class Encoding
    {
        Plain,     // the value as it is
        Encrypted, // the field cipher of the value (empty stays empty)
        Escaped,   // UrlEncode of the value, percent-encoded once more by the form
        RequestId, // an operation's request id: 32 lower-case hex digits, the value unused
    };
    std::string key;
    Encoding encoding;
    std::string value;
};

ExpectedField Plain(std::string key, std::string value);
ExpectedField Encrypted(std::string key, std::string value);
ExpectedField Escaped(std::string key, std::string value);
// The "rqid" field that a state-changing operation adds after its own fields.
ExpectedField RequestIdField();

// Checks that the request carries exactly these fields in this order, each decoding to its
// value with the given server key.
void ExpectForm(const ReceivedRequest& request, const std::vector<ExpectedField>& expected,
                const std::string& serverKey);
