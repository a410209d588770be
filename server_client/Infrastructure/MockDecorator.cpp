#include "server_client/Infrastructure/MockDecorator.h"

namespace ZQ::Vantor::Infrastructure
{

MockDecorator::MockDecorator(std::map<std::string, std::any> mock) : _mock(std::move(mock)) {}

Engine::Task<ResponseContext> MockDecorator::SendAsync(RequestContext& context,
                                                       Engine::CancellationToken cancellationToken,
                                                       const NextDecorator& next)
{
    if (const auto found = _mock.find(context.Path()); found != _mock.end())
    {
        co_return ResponseContext(found->second);
    }
    co_return co_await next(context, std::move(cancellationToken));
}

} // namespace ZQ::Vantor::Infrastructure
