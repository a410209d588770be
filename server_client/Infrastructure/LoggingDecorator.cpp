#include "server_client/Infrastructure/LoggingDecorator.h"

#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Infrastructure/TimeoutException.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace ZQ::Vantor::Infrastructure
{

namespace
{
// Fields that carry the access or login token, in plain or in front of their encrypted value;
// the shared key that every client holds would turn them back.
bool IsSecretField(std::string_view key)
{
    using Key = Domain::RequestParamKey;
    return key == Key::Tn || key == Key::Lgtn || key == Key::Rd || key == Key::Miu || key == Key::Mpt;
}

// Answer members that carry a token: the new access token, the login token, and the members
// encrypted as "ACCESS_TOKEN,VALUE".
bool IsSecretMember(std::string_view key)
{
    using Key = Domain::ResponseParamKey;
    return key == Key::Tn || key == Key::Lgtn || key == Key::Cn || key == Key::Fcn || key == Key::Rd ||
           key == Key::Mtd || key == Key::Mpt || key == Key::Mgc;
}

// The body as logged: a JSON object with its token members masked; anything else as it is.
std::string LoggedBody(const std::string& body)
{
    auto answer = nlohmann::ordered_json::parse(body, nullptr, false);
    if (!answer.is_object())
    {
        return body;
    }
    for (auto& [key, value] : answer.items())
    {
        if (IsSecretMember(key) && !(value.is_string() && value.get_ref<const std::string&>().empty()))
        {
            value = LoggingDecorator::MaskedValue;
        }
    }
    return answer.dump();
}

// {"key":"value"}, {"key":"value"} — secret request fields shown masked.
std::string FieldList(const StringDictionary& fields, bool maskSecrets)
{
    std::string list;
    for (const auto& [key, value] : fields)
    {
        const bool masked = maskSecrets && IsSecretField(key) && !value.empty();
        list += fmt::format("{{\"{}\":\"{}\"}}, ", key,
                            masked ? LoggingDecorator::MaskedValue : std::string_view(value));
    }
    if (!list.empty())
    {
        list.resize(list.size() - 2);
    }
    return list;
}

std::string WebFailureWarning(const Engine::WebRequestException& failure, const std::string& path)
{
    const char* format = nullptr;
    switch (failure.Result())
    {
    case Engine::WebRequestResult::ConnectionError:
        format = "Request ConnectionError: {0} Code:{1} Message:{2}";
        break;
    case Engine::WebRequestResult::ProtocolError:
        format = "Request ProtocolError: {0} Code:{1} Message:{2}";
        break;
    case Engine::WebRequestResult::DataProcessingError:
        format = "Request DataProcessingError: {0} Code:{1} Message:{2}";
        break;
    default:
        return {};
    }
    return fmt::format(fmt::runtime(format), path, failure.ResponseCode(), failure.what());
}
} // namespace

LoggingDecorator::LoggingDecorator(std::shared_ptr<Engine::ILogger> logger) : _logger(std::move(logger)) {}

Engine::Task<ResponseContext> LoggingDecorator::SendAsync(RequestContext& context,
                                                          Engine::CancellationToken cancellationToken,
                                                          const NextDecorator& next)
{
    if (!_logger)
    {
        co_return co_await next(context, std::move(cancellationToken));
    }
    const auto started = std::chrono::steady_clock::now();
    const auto url = context.BasePath() + context.Path();
    try
    {
        _logger->Write(Engine::LogType::Log, "<color=cyan>API Request: " + url + " , formFields: " +
                                                 FieldList(context.RequestHeaders(), true) + " </color>");
        auto response = co_await next(context, std::move(cancellationToken));
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                .count();
        _logger->Write(
            Engine::LogType::Log,
            fmt::format("<color=lightblue>API Response: {0} , Elapsed: {1}ms , StatusCode: {2} , Response "
                        "Headers: {3}</color>",
                        url, elapsed, response.StatusCode(), FieldList(response.ResponseHeaders(), false)));
        if (const auto& raw = response.GetRawData())
        {
            _logger->Write(Engine::LogType::Log,
                           fmt::format("<color=lightblue>ResponseData Size: {0} , Data: {1}</color>",
                                       raw->size(), LoggedBody(response.GetResponseAs<std::string>().value_or(""))));
        }
        else
        {
            _logger->Write(Engine::LogType::Warning, "Request Failed: response.GetRawData is null");
        }
        co_return response;
    }
    catch (const Engine::OperationCanceledException&)
    {
        _logger->Write(Engine::LogType::Warning, "Request Canceled:" + context.Path());
        throw;
    }
    catch (const TimeoutException&)
    {
        _logger->Write(Engine::LogType::Warning, "Request Timeout:" + context.Path());
        throw;
    }
    catch (const Engine::WebRequestException& failure)
    {
        if (auto warning = WebFailureWarning(failure, context.Path()); !warning.empty())
        {
            _logger->Write(Engine::LogType::Warning, warning);
        }
        throw;
    }
    catch (const std::exception& failure)
    {
        _logger->Write(Engine::LogType::Warning, std::string("Request Failed: ") + failure.what());
        throw;
    }
}

} // namespace ZQ::Vantor::Infrastructure
