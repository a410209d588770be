#pragma once

#include "engine/Web/WebForm.h"
#include "server_client/Infrastructure/IAsyncDecorator.h"

namespace ZQ::Vantor::Infrastructure
{

// Writes a fixed set of form fields into every request (replacing fields of the same name),
// then passes the call on. Keeps its own copy of the fields.
class SetupHeaderDecorator : public IAsyncDecorator
{
public:
    explicit SetupHeaderDecorator(StringDictionary requestHeaders);
    // From the fields of an engine form; a name given twice keeps its last value.
    explicit SetupHeaderDecorator(const Engine::WebFormFields& form);

    Engine::Task<ResponseContext> SendAsync(RequestContext& context,
                                            Engine::CancellationToken cancellationToken,
                                            const NextDecorator& next) override;

private:
    StringDictionary _requestHeaders;
};

} // namespace ZQ::Vantor::Infrastructure
