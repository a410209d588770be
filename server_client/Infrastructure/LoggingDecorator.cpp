#include "server_client/Infrastructure/LoggingDecorator.h"

#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Infrastructure/TimeoutException.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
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

// The end of the JSON string token that starts with the quote at begin: the position after
// its closing quote, or the end of the text.
std::size_t StringTokenEnd(std::string_view text, std::size_t begin)
{
    std::size_t i = begin + 1;
    while (i < text.size() && text[i] != '"')
    {
        i += text[i] == '\\' ? 2 : 1;
    }
    return std::min(i + 1, text.size());
}

std::size_t SkipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
    {
        ++i;
    }
    return i;
}

// The name a key token stands for; escapes are decoded, so that no spelling hides a member.
std::string KeyName(std::string_view token)
{
    if (token.find('\\') == std::string_view::npos)
    {
        return std::string(token.substr(1, token.size() >= 2 ? token.size() - 2 : 0));
    }
    const auto decoded = nlohmann::json::parse(token, nullptr, false);
    return decoded.is_string() ? decoded.get<std::string>() : std::string();
}

// The body as logged: every text value of a member that carries a token is masked, the rest
// kept byte for byte. A body that is not JSON is only read as far as its string tokens go.
std::string LoggedBody(std::string_view body)
{
    std::string logged;
    logged.reserve(body.size());
    std::size_t i = 0;
    while (i < body.size())
    {
        if (body[i] != '"')
        {
            logged += body[i++];
            continue;
        }
        const auto end = StringTokenEnd(body, i);
        const auto token = body.substr(i, end - i);
        logged += token;
        i = end;
        const auto colon = SkipBlanks(body, i);
        if (colon >= body.size() || body[colon] != ':' || !IsSecretMember(KeyName(token)))
        {
            continue;
        }
        const auto value = SkipBlanks(body, colon + 1);
        logged += body.substr(i, value - i);
        i = value;
        if (i < body.size() && body[i] == '"')
        {
            const auto valueEnd = StringTokenEnd(body, i);
            logged += valueEnd - i > 2 ? fmt::format("\"{}\"", LoggingDecorator::MaskedValue) : "\"\"";
            i = valueEnd;
        }
    }
    return logged;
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
    if (!_logger || !_logger->IsListening())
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
                                       raw->size(),
                                       LoggedBody(response.GetResponseAs<std::string>().value_or(""))));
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
