#include "server_client/Infrastructure/ResponseContext.h"

namespace ZQ::Vantor::Infrastructure
{

ResponseContext::ResponseContext(Bytes bytes, long long statusCode, StringDictionary responseHeaders)
    : _hasValue(false), _bytes(std::move(bytes)), _statusCode(statusCode),
      _responseHeaders(std::move(responseHeaders))
{
}

ResponseContext::ResponseContext(std::any value, std::optional<StringDictionary> header)
    : _hasValue(true), _value(std::move(value)), _statusCode(200),
      _responseHeaders(header ? std::move(*header) : StringDictionary{})
{
}

} // namespace ZQ::Vantor::Infrastructure
