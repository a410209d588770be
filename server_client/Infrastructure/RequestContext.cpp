#include "server_client/Infrastructure/RequestContext.h"

#include <algorithm>
#include <stdexcept>

namespace ZQ::Vantor::Infrastructure
{

RequestContext::RequestContext(std::string basePath, std::string path, const StringDictionary* headers,
                               std::chrono::milliseconds timeout, std::vector<IAsyncDecorator*> decorators)
    : _decorators(std::move(decorators)), _basePath(std::move(basePath)), _path(std::move(path)),
      _timeout(timeout), _timestamp(std::chrono::system_clock::now())
{
    if (headers)
    {
        for (const auto& [key, value] : *headers)
        {
            _headers[key] = value;
        }
    }
}

IAsyncDecorator& RequestContext::GetNextDecorator()
{
    ++_decoratorIndex;
    if (_decoratorIndex < 0 || static_cast<std::size_t>(_decoratorIndex) >= _decorators.size())
    {
        throw std::out_of_range("RequestContext: no decorator after the end of the chain");
    }
    return *_decorators[static_cast<std::size_t>(_decoratorIndex)];
}

void RequestContext::Reset(const IAsyncDecorator& currentDecorator)
{
    const auto found = std::find(_decorators.begin(), _decorators.end(), &currentDecorator);
    if (found == _decorators.end())
    {
        throw std::invalid_argument("RequestContext: the decorator is not in this chain");
    }
    _decoratorIndex = static_cast<int>(found - _decorators.begin());
    _timestamp = std::chrono::system_clock::now();
}

} // namespace ZQ::Vantor::Infrastructure
