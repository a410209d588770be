#pragma once

#include "server_client/Infrastructure/StringDictionary.h"

#include <chrono>
#include <string>
#include <vector>

namespace ZQ::Vantor::Infrastructure
{

class IAsyncDecorator;

// One attempt of a request on its way through the decorator chain. The index starts before
// the first decorator; each GetNextDecorator moves it one step towards the transport, the
// last element of the chain. RequestHeaders are the form fields of the request body (no
// HTTP header is ever taken from them).
class RequestContext
{
public:
    RequestContext(std::string basePath, std::string path, const StringDictionary* headers,
                   std::chrono::milliseconds timeout, std::vector<IAsyncDecorator*> decorators);

    const std::string& BasePath() const { return _basePath; }
    const std::string& Path() const { return _path; }
    std::chrono::milliseconds Timeout() const { return _timeout; }
    std::chrono::system_clock::time_point Timestamp() const { return _timestamp; }
    void SetTimestamp(std::chrono::system_clock::time_point timestamp) { _timestamp = timestamp; }

    StringDictionary& RequestHeaders() { return _headers; }
    const StringDictionary& RequestHeaders() const { return _headers; }

    // Steps to the next decorator; throws std::out_of_range past the transport.
    IAsyncDecorator& GetNextDecorator();
    // Moves the index back to the given decorator so that calling next again re-runs every
    // decorator after it; renews the timestamp. Throws std::invalid_argument for a decorator
    // that is not in the chain.
    void Reset(const IAsyncDecorator& currentDecorator);

private:
    int _decoratorIndex = -1;
    std::vector<IAsyncDecorator*> _decorators;
    StringDictionary _headers;
    std::string _basePath;
    std::string _path;
    std::chrono::milliseconds _timeout;
    std::chrono::system_clock::time_point _timestamp;
};

} // namespace ZQ::Vantor::Infrastructure
