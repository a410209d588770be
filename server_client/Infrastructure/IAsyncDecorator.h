#pragma once

#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "server_client/Infrastructure/RequestContext.h"
#include "server_client/Infrastructure/ResponseContext.h"

#include <functional>

namespace ZQ::Vantor::Infrastructure
{

// The rest of the chain after a decorator.
using NextDecorator =
    std::function<Engine::Task<ResponseContext>(RequestContext&, Engine::CancellationToken)>;

// One link of a request chain. A decorator that wants the rest of the chain to run calls
// next exactly once and awaits it; answers come back in reverse order. Main thread only.
class IAsyncDecorator
{
public:
    virtual ~IAsyncDecorator() = default;
    virtual Engine::Task<ResponseContext> SendAsync(RequestContext& context,
                                                    Engine::CancellationToken cancellationToken,
                                                    const NextDecorator& next) = 0;
};

} // namespace ZQ::Vantor::Infrastructure
