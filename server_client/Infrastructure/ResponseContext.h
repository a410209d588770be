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
    // type yields nothing. Readers may ask for different types in turn; as the body never
    // changes, each type is converted once and its result kept for the next reader. A ready
    // value is returned as it is and must hold a T (else std::bad_any_cast); an empty one
    // yields nothing.
    template <typename T> std::optional<T> GetResponseAs()
    {
        const T* value = GetResponse<T>();
        if (!value)
        {
            return std::nullopt;
        }
        return *value;
    }

    // The same without a copy: the kept value, or null where GetResponseAs yields nothing;
    // valid until this answer is moved or destroyed.
    template <typename T> const T* GetResponse()
    {
        const std::any& value = _hasValue ? _value : Converted<T>();
        if (!value.has_value())
        {
            return nullptr;
        }
        return &std::any_cast<const T&>(value);
    }

private:
    template <typename T> const std::any& Converted()
    {
        for (const auto& conversion : _conversions)
        {
            if (conversion.type() == typeid(T))
            {
                return conversion;
            }
        }
        auto converted = Convert<T>();
        if (!converted.has_value())
        {
            static const std::any none;
            return none;
        }
        return _conversions.emplace_back(std::move(converted));
    }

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
    std::any _value; // the ready value
    // The conversions of the body made so far, one per type.
    std::vector<std::any> _conversions;
    std::optional<Bytes> _bytes;
    long long _statusCode;
    StringDictionary _responseHeaders;
};

} // namespace ZQ::Vantor::Infrastructure
