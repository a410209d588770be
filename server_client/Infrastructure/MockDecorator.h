#pragma once

#include "server_client/Infrastructure/IAsyncDecorator.h"

#include <any>
#include <map>
#include <string>

namespace ZQ::Vantor::Infrastructure
{

// Answers requests to the listed paths at once with the listed value (a ready answer: status
// 200, no headers, no body bytes) and passes every other request on. A value must be of the
// type later readers ask for: nlohmann::json for the validator and the domain decorators.
class MockDecorator : public IAsyncDecorator
{
public:
    explicit MockDecorator(std::map<std::string, std::any> mock);

    Engine::Task<ResponseContext> SendAsync(RequestContext& context,
                                            Engine::CancellationToken cancellationToken,
                                            const NextDecorator& next) override;

private:
    std::map<std::string, std::any> _mock;
};

} // namespace ZQ::Vantor::Infrastructure
