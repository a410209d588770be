#include "server_client/Infrastructure/SetupHeaderDecorator.h"

namespace ZQ::Vantor::Infrastructure
{

SetupHeaderDecorator::SetupHeaderDecorator(StringDictionary requestHeaders)
    : _requestHeaders(std::move(requestHeaders))
{
}

SetupHeaderDecorator::SetupHeaderDecorator(const Engine::WebFormFields& form)
{
    for (const auto& [name, value] : form)
    {
        _requestHeaders[name] = value;
    }
}

Engine::Task<ResponseContext> SetupHeaderDecorator::SendAsync(RequestContext& context,
                                                              Engine::CancellationToken cancellationToken,
                                                              const NextDecorator& next)
{
    for (const auto& [name, value] : _requestHeaders)
    {
        context.RequestHeaders()[name] = value;
    }
    co_return co_await next(context, std::move(cancellationToken));
}

} // namespace ZQ::Vantor::Infrastructure
