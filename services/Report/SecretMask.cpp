/*
 * Masks text in two passes. Mask first replaces the secret values collected by AddSecret, then
 * MaskNamedValues looks for names that read as secrets and replaces what follows them. The second
 * pass catches values nobody registered.
 */
#include "services/Report/SecretMask.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Tessel
{

namespace
{

constexpr std::array<std::string_view, 5> SecretNames{"token", "key", "password", "secret", "receipt"};

bool IsValueEnd(char c)
{
    // The cast matters: std::isspace is undefined for negative values, which bytes of UTF-8 text
    // can have where char is signed.
    return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == ',' || c == '&' ||
           c == ';' || c == '}' || c == ']' || c == ')';
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

// After a secret-reading name at `at`: the position of the value behind "=" or ":" (with quotes
// and blanks around them), or npos when no value follows.
std::size_t ValueStart(std::string_view text, std::size_t at)
{
    // The rest of a longer name is passed over, so "tokenId=7" is recognised through "token".
    while (at < text.size() && IsNameChar(text[at]))
    {
        ++at;
    }
    auto skip = [&](auto pred)
    {
        while (at < text.size() && pred(text[at]))
        {
            ++at;
        }
    };
    // For "token": "abc" in JSON, this passes the closing quote of the name, and the second skip
    // passes the blank and the opening quote, so the value starts at a.
    skip([](char c) { return c == '"' || c == '\'' || c == ' '; });
    if (at >= text.size() || (text[at] != '=' && text[at] != ':'))
    {
        return std::string_view::npos;
    }
    ++at;
    skip([](char c) { return c == '"' || c == '\'' || c == ' '; });
    return at < text.size() ? at : std::string_view::npos;
}

// Copies the text up to each value, writes the mask and goes on behind the value. In
// "token=abc&x=1" the value runs from 6 to 9, which gives "token=***&x=1".
std::string MaskNamedValues(std::string_view text)
{
    // Lowercasing byte by byte keeps the length, so positions found in the copy also hold in the
    // original text.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string out;
    std::size_t copied = 0;
    std::size_t at = 0;
    while (at < text.size())
    {
        std::size_t found = std::string_view::npos;
        std::size_t nameLength = 0;
        for (auto name : SecretNames)
        {
            const auto position = lower.find(name, at);
            // The earliest name wins. npos is the largest value, so a name that does not occur
            // never passes this test.
            if (position < found)
            {
                found = position;
                nameLength = name.size();
            }
        }
        if (found == std::string_view::npos)
        {
            break;
        }
        const auto value = ValueStart(text, found + nameLength);
        if (value == std::string_view::npos)
        {
            // A name without a value is only stepped over; copied stays where it is, so the text
            // goes out with the next piece.
            at = found + nameLength;
            continue;
        }
        auto end = value;
        while (end < text.size() && !IsValueEnd(text[end]))
        {
            ++end;
        }
        out.append(text.substr(copied, value - copied));
        // An empty value gets a mask too: "key=," becomes "key=***,".
        out.append(SecretMask::Masked);
        copied = end;
        at = std::max(end, value + 1);
    }
    out.append(text.substr(std::min(copied, text.size())));
    return out;
}

} // namespace

void SecretMask::AddSecret(std::string value)
{
    // The minimum length also drops empty values, such as a setting that is not filled in; an
    // empty string would match at every position in Mask.
    if (value.size() >= 4 && std::find(_secrets.begin(), _secrets.end(), value) == _secrets.end())
    {
        _secrets.push_back(std::move(value));
    }
}

std::string SecretMask::Mask(std::string_view text) const
{
    std::string masked(text);
    for (const auto& secret : _secrets)
    {
        // The search goes on behind the inserted mask, so a replacement is never searched again.
        // The 3 is the length of Masked and must change with it.
        for (auto at = masked.find(secret); at != std::string::npos; at = masked.find(secret, at + 3))
        {
            masked.replace(at, secret.size(), Masked);
        }
    }
    return MaskNamedValues(masked);
}

} // namespace Tessel
