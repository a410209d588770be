#pragma once

#include "engine/Log/Log.h"
#include "server_client/Infrastructure/IAsyncDecorator.h"

#include <memory>

namespace ZQ::Vantor::Infrastructure
{

// Logs the request line (form fields as written so far; fields that carry a token masked),
// the answer line with the elapsed time, status and headers, and the body (members that
// carry a token masked); a failure of the rest of the
// chain is logged as a warning by its kind and passed on unchanged. Without a logger it only
// passes the call on.
class LoggingDecorator : public IAsyncDecorator
{
public:
    explicit LoggingDecorator(std::shared_ptr<Engine::ILogger> logger);

    Engine::Task<ResponseContext> SendAsync(RequestContext& context,
                                            Engine::CancellationToken cancellationToken,
                                            const NextDecorator& next) override;

    // The text shown instead of a value that carries an access or login token.
    static constexpr std::string_view MaskedValue = "****";

private:
    std::shared_ptr<Engine::ILogger> _logger;
};

} // namespace ZQ::Vantor::Infrastructure
