#include "server_client/Domain/ResponseValidator.h"

#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Domain/ResponseParseException.h"
#include "server_client/Domain/ResponseReader.h"
#include "server_client/Domain/VantorException.h"

#include <fmt/format.h>

namespace ZQ::Vantor::Domain
{

namespace
{
// "_errCode" as an integer: a whole number or its decimal text; 0 when missing or not one.
std::int64_t ErrorCodeOf(const nlohmann::json& answer)
{
    const auto found = answer.find(ResponseParamKey::ErrCode);
    return found == answer.end() ? 0 : ResponseReader::WholeNumber(*found).value_or(0);
}

DuplicateFreeGemList DuplicatesOf(const nlohmann::json& answer, const Encryptor& encryptor,
                                  std::string_view textKey)
{
    DuplicateFreeGemList duplicates;
    const auto params = ResponseReader::Text(answer, ResponseParamKey::Params);
    if (params.empty())
    {
        return duplicates;
    }
    nlohmann::json list;
    try
    {
        list = nlohmann::json::parse(encryptor.Decrypt(params));
    }
    catch (const std::exception&)
    {
        list = nullptr;
    }
    if (!list.is_array())
    {
        throw ResponseParseException("member \"_params\" is not a ciphered JSON array");
    }
    for (const auto& element : list)
    {
        duplicates.emplace_back(ResponseReader::Text(element, "atd"), ResponseReader::Text(element, textKey));
    }
    return duplicates;
}
} // namespace

ResponseValidator::ResponseValidator(std::shared_ptr<Engine::ILogger> logger,
                                     std::shared_ptr<const Encryptor> encryptor)
    : _logger(std::move(logger)), _encryptor(std::move(encryptor))
{
}

Engine::Task<Infrastructure::ResponseContext>
ResponseValidator::SendAsync(Infrastructure::RequestContext& context,
                             Engine::CancellationToken cancellationToken,
                             const Infrastructure::NextDecorator& next)
{
    auto response = co_await next(context, std::move(cancellationToken));
    const nlohmann::json* answer = nullptr;
    try
    {
        answer = response.GetResponse<nlohmann::json>();
    }
    catch (const nlohmann::json::parse_error& error)
    {
        // The parser's own message quotes the text it read last: only the position is told.
        throw ResponseParseException(
            fmt::format("The answer of {} is not JSON: parse error at byte {}", context.Path(), error.byte));
    }
    if (!answer || !answer->is_object())
    {
        throw ResponseParseException("The answer of " + context.Path() + " is not a JSON object");
    }
    try
    {
        ThrowIfError(*answer);
    }
    catch (const ResponseParseException& error)
    {
        throw ResponseParseException(
            fmt::format("The answer of {} cannot be read: {}", context.Path(), error.what()));
    }
    co_return response;
}

void ResponseValidator::ThrowIfError(const nlohmann::json& answer) const
{
    const auto code = ErrorCodeOf(answer);
    if (code <= 0)
    {
        return;
    }
    const auto errorMessage = ResponseReader::Text(answer, ResponseParamKey::ErrMsg);
    const auto message = fmt::format("errorCode: {0}, {1}", code, errorMessage);
    Log("errorMessage: " + errorMessage);
    const auto logBeforeRaising = [&](const VantorException& exception)
    { Log("VantorException: " + std::string(exception.what()) + " , params: " + errorMessage); };
    if (code == static_cast<std::int64_t>(ErrorType::AcquireCoinError))
    {
        VantorAcquireFreeCurrencyException exception(message, code,
                                                     DuplicatesOf(answer, *_encryptor, "acdt"));
        logBeforeRaising(exception);
        throw exception;
    }
    if (code == static_cast<std::int64_t>(ErrorType::ReceiveCoinError))
    {
        VantorReceiveFreeCurrencyException exception(message, code,
                                                     DuplicatesOf(answer, *_encryptor, "rvdt"));
        logBeforeRaising(exception);
        throw exception;
    }
    VantorException exception(message, code);
    logBeforeRaising(exception);
    throw exception;
}

void ResponseValidator::Log(const std::string& message) const
{
    if (_logger)
    {
        _logger->Write(Engine::LogType::Log, message);
    }
}

} // namespace ZQ::Vantor::Domain
