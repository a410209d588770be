#pragma once

#include "server_client/Infrastructure/StringDictionary.h"

#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace ZQ::Vantor::Infrastructure
{

// The answer travelling back through the chain: either a real answer (body bytes, status,
// headers) or a ready value (mock answers: status 200, no headers, no bytes).
class ResponseContext
{
public:
    using Bytes = std::vector<std::uint8_t>;

    ResponseContext(Bytes bytes, long long statusCode, StringDictionary responseHeaders);
    explicit ResponseContext(std::any value, std::optional<StringDictionary> header = std::nullopt);

    long long StatusCode() const { return _statusCode; }
    const StringDictionary& ResponseHeaders() const { return _responseHeaders; }
    // The raw body; empty for a ready value.
    const std::optional<Bytes>& GetRawData() const { return _bytes; }

    // Converts on demand: without a ready value the body is read as bytes (Bytes), as UTF-8
    // text (std::string) or parsed as JSON (nlohmann::json, a parse error throws); any other
    // type yields nothing. Each call converts afresh, so readers may ask for different types
    // in turn. A ready value is returned as it is and must hold a T (else std::bad_any_cast);
    // an empty one yields nothing.
    template <typename T> std::optional<T> GetResponseAs()
    {
        if (!_hasValue)
        {
            _value = Convert<T>();
        }
        if (!_value.has_value())
        {
            return std::nullopt;
        }
        return std::any_cast<T>(_value);
    }

private:
    template <typename T> std::any Convert() const
    {
        if (!_bytes)
        {
            return {};
        }
        if constexpr (std::is_same_v<T, Bytes>)
        {
            return *_bytes;
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            return std::string(_bytes->begin(), _bytes->end());
        }
        else if constexpr (std::is_same_v<T, nlohmann::json>)
        {
            return nlohmann::json::parse(_bytes->begin(), _bytes->end());
        }
        else
        {
            return {};
        }
    }

    bool _hasValue;
    std::any _value;
    std::optional<Bytes> _bytes;
    long long _statusCode;
    StringDictionary _responseHeaders;
};

} // namespace ZQ::Vantor::Infrastructure
