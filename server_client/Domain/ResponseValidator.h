#pragma once

#include "engine/Log/Log.h"
#include "server_client/Domain/Encryptor.h"
#include "server_client/Infrastructure/IAsyncDecorator.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace ZQ::Vantor::Domain
{

// The last decorator before the transport: turns an error code in the answer ("_errCode"
// above 0) into a VantorException, with the duplicate lists of 5023 and 5025 decrypted from
// "_params". An answer that is not a JSON object fails with a parse error. HTTP statuses are
// not looked at: failing statuses were raised by the transport already.
class ResponseValidator : public Infrastructure::IAsyncDecorator
{
public:
    ResponseValidator(std::shared_ptr<Engine::ILogger> logger, std::shared_ptr<const Encryptor> encryptor);

    Engine::Task<Infrastructure::ResponseContext>
    SendAsync(Infrastructure::RequestContext& context, Engine::CancellationToken cancellationToken,
              const Infrastructure::NextDecorator& next) override;

private:
    // Throws the exception the answer's error code stands for; returns for codes of 0 or less.
    void ThrowIfError(const nlohmann::json& answer) const;
    void Log(const std::string& message) const;

    std::shared_ptr<Engine::ILogger> _logger;
    std::shared_ptr<const Encryptor> _encryptor;
};

} // namespace ZQ::Vantor::Domain
