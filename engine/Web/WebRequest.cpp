#include "engine/Web/WebRequest.h"

#include "engine/Web/WebRequestException.h"
#include "engine/Web/WebRequestPump.h"
#include "engine/Tasks/Waits.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <stdexcept>

namespace Engine
{

namespace
{
constexpr int DefaultRedirectLimit = 32;
// Curl never ends a transfer of ours with this code on its own: it marks an Abort.
constexpr CURLcode AbortedCode = CURLE_ABORTED_BY_CALLBACK;

std::string& DefaultCaFileSetting()
{
    static std::string path;
    return path;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) {
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

void CheckHeader(std::string_view name, std::string_view value)
{
    auto hasBreak = [](std::string_view text)
    { return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos; };
    if (name.empty() || name.find(':') != name.npos || hasBreak(name) || hasBreak(value))
    {
        throw std::invalid_argument("WebRequest: invalid request header \"" + std::string(name) + "\"");
    }
}

bool IsDataProcessingError(CURLcode code)
{
    return code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_WRITE_ERROR;
}

bool IsFollowedRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The status code of a status line such as "HTTP/1.1 307 Temporary Redirect"; 0 if none.
long StatusOf(std::string_view statusLine)
{
    const auto blank = statusLine.find(' ');
    if (blank == statusLine.npos)
    {
        return 0;
    }
    long status = 0;
    const auto digits = statusLine.substr(blank + 1, 3);
    std::from_chars(digits.data(), digits.data() + digits.size(), status);
    return status;
}

struct UrlParts
{
    std::string scheme;
    std::string host;
};

// The scheme and host of url, resolved against base when it is relative; empty when either
// does not parse.
UrlParts PartsOf(const char* base, const std::string& url)
{
    UrlParts parts;
    CURLU* handle = curl_url();
    if (!handle)
    {
        return parts;
    }
    if (curl_url_set(handle, CURLUPART_URL, base, 0) == CURLUE_OK &&
        curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK)
    {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK)
        {
            parts = {scheme, host};
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(handle);
    return parts;
}

std::string DescribeFailure(CURLcode code)
{
    switch (code)
    {
    case AbortedCode:
        return "Request aborted";
    case CURLE_OPERATION_TIMEDOUT:
        return "Request timeout";
    case CURLE_COULDNT_CONNECT:
        return "Cannot connect to destination host";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "Cannot resolve destination host";
    case CURLE_COULDNT_RESOLVE_PROXY:
        return "Cannot resolve proxy";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return "Unable to complete SSL connection";
    case CURLE_GOT_NOTHING:
        return "Received no data in response";
    case CURLE_SEND_ERROR:
        return "Failed to transmit data";
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return "Failed to receive data";
    case CURLE_TOO_MANY_REDIRECTS:
        return "Redirect limit exceeded";
    case CURLE_URL_MALFORMAT:
        return "Malformed URL";
    case CURLE_UNSUPPORTED_PROTOCOL:
        return "Unsupported protocol";
    case CURLE_BAD_CONTENT_ENCODING:
        return "Failed to decode the received data";
    case CURLE_WRITE_ERROR:
        return "Failed to write the received data";
    default:
        return curl_easy_strerror(code);
    }
}
} // namespace

// Everything of one request. Shared by the request object and the task of Send, so either
// may go first; each aborts a running transfer before letting go, so the pump's plain
// pointer to the state is always removed before the state dies.
class WebRequest::State : public IWebTransfer, public std::enable_shared_from_this<State>
{
public:
    enum class Phase
    {
        NotSent,
        Running,
        Done,
    };

    std::string url;
    std::string method;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> requestHeaders;
    double timeout = 0;
    int redirectLimit = DefaultRedirectLimit;
    std::string caFile;
    std::size_t maxResponseBytes = 0;
    bool freshConnection = false;
    std::string awsSigV4Provider; // "aws:amz:<region>:<service>", empty when unsigned
    std::string awsAccessKeyId;
    std::string awsSecretAccessKey;
    std::shared_ptr<IWebBodySink> bodySink;
    bool bodySinkRefused = false;
    double connectTimeout = 0;
    double stallTimeout = 0;
    std::chrono::steady_clock::time_point lastActivity;
    bool stalled = false;

    Phase phase = Phase::NotSent;
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;
    long responseCode = 0;
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::string responseBody;
    bool responseTooLarge = false;
    std::size_t sinkBytes = 0;
    bool redirectRefused = false;
    curl_off_t downloadTotal = 0;
    curl_off_t downloadNow = 0;
    std::function<void()> onCompleted;

    void ThrowIfSent() const
    {
        if (phase != Phase::NotSent)
        {
            throw std::logic_error("WebRequest: the request was already sent");
        }
    }

    void Start(std::function<void()> completed)
    {
        ThrowIfSent();
        auto& pump = WebRequestPump::Current();
        _easy = curl_easy_init();
        if (!_easy)
        {
            throw std::runtime_error("WebRequest: curl_easy_init failed");
        }
        try
        {
            Configure();
            pump.Add(_easy, *this, timeout);
        }
        catch (...)
        {
            ReleaseHandle();
            throw;
        }
        _pump = &pump;
        phase = Phase::Running;
        onCompleted = std::move(completed);
    }

    void Abort(bool notify)
    {
        if (phase != Phase::Running)
        {
            return;
        }
        _pump->Remove(_easy);
        End(AbortedCode, notify);
    }

    void OnTransferEnded(CURLcode code) override { End(code, true); }
    void OnPumpDestroyed() override { End(AbortedCode, false); }

private:
    void Configure()
    {
        curl_easy_setopt(_easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, redirectLimit > 0 ? 1L : 0L);
        curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, static_cast<long>(redirectLimit));
        curl_easy_setopt(_easy, CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L);
        const auto& ca = caFile.empty() ? DefaultCaFileSetting() : caFile;
        if (!ca.empty())
        {
            curl_easy_setopt(_easy, CURLOPT_CAINFO, ca.c_str());
        }
        if (HasBody())
        {
            // Body from memory for POST and PUT alike; curl's signer hashes exactly these bytes.
            curl_easy_setopt(_easy, CURLOPT_POST, 1L);
            curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            if (method != "POST")
            {
                curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, method.c_str());
            }
        }
        else if (method == "HEAD")
        {
            curl_easy_setopt(_easy, CURLOPT_NOBODY, 1L);
        }
        if (!awsSigV4Provider.empty())
        {
            curl_easy_setopt(_easy, CURLOPT_AWS_SIGV4, awsSigV4Provider.c_str());
            curl_easy_setopt(_easy, CURLOPT_USERNAME, awsAccessKeyId.c_str());
            curl_easy_setopt(_easy, CURLOPT_PASSWORD, awsSecretAccessKey.c_str());
        }
        curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, BuildHeaderList());
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &State::OnBody);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &State::OnHeader);
        curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &State::OnProgress);
        curl_easy_setopt(_easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(_easy, CURLOPT_NOPROGRESS, 0L);
        ConfigureNetworkTimeouts();
        ConfigureBodySink();
    }

    void ConfigureNetworkTimeouts()
    {
        if (connectTimeout > 0)
        {
            curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout * 1000.0));
        }
        lastActivity = std::chrono::steady_clock::now();
    }

    void ConfigureBodySink()
    {
        if (bodySink)
        {
            // Larger reads for a body streamed to a sink: fewer steps for a large file.
            curl_easy_setopt(_easy, CURLOPT_BUFFERSIZE, 128L * 1024L);
        }
    }

    // Anything received (a header line, a block of the body) counts as activity; curl calls
    // the progress function at least once per perform, so a silence is noticed within a frame.
    void NoteActivity() { lastActivity = std::chrono::steady_clock::now(); }
    bool IsStalled() const
    {
        return stallTimeout > 0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - lastActivity).count() >
                   stallTimeout;
    }

    curl_slist* BuildHeaderList()
    {
        auto append = [this](const std::string& line)
        {
            if (auto* list = curl_slist_append(_headerList, line.c_str()))
            {
                _headerList = list;
            }
            else
            {
                throw std::bad_alloc();
            }
        };
        bool hasContentType = false;
        for (const auto& [name, value] : requestHeaders)
        {
            hasContentType = hasContentType || EqualsIgnoringCase(name, "Content-Type");
            // curl drops a header written "Name:"; "Name;" sends it with an empty value.
            append(value.empty() ? name + ";" : name + ": " + value);
        }
        if (HasBody())
        {
            if (!hasContentType)
            {
                append("Content-Type: " + contentType);
            }
            // Without this curl holds larger bodies back for a "100 Continue" answer. A signed
            // request keeps curl's own Expect: the signer would sign the suppressing empty
            // header, which is never sent, and the peer could not verify the signature.
            if (awsSigV4Provider.empty())
            {
                append("Expect:");
            }
        }
        return _headerList;
    }

    bool HasBody() const { return method == "POST" || method == "PUT"; }

    // The body of a successful answer goes to the sink when there is one.
    bool WriteToSink(const char* data, size_t length)
    {
        if (!bodySink || StatusOf(statusLine) >= 300)
        {
            return false;
        }
        if (!bodySink->Write({reinterpret_cast<const std::uint8_t*>(data), length}))
        {
            bodySinkRefused = true;
        }
        return true;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self)
    {
        auto& state = *static_cast<State*>(self);
        if (state.WriteToSink(data, size * count))
        {
            state.sinkBytes += size * count;
            return state.bodySinkRefused ? 0 : size * count;
        }
        if (state.maxResponseBytes > 0 && state.responseBody.size() + size * count > state.maxResponseBytes)
        {
            state.responseTooLarge = true;
            return 0;
        }
        state.responseBody.append(data, size * count);
        return size * count;
    }

    // A redirect that leaves HTTPS, or takes a POST to another host, is not followed.
    bool IsRedirectAllowed(const std::string& location) const
    {
        char* current = nullptr;
        curl_easy_getinfo(_easy, CURLINFO_EFFECTIVE_URL, &current);
        if (!current)
        {
            return false;
        }
        const auto from = PartsOf(current, current);
        const auto to = PartsOf(current, location);
        if (to.host.empty() ||
            (EqualsIgnoringCase(from.scheme, "https") && !EqualsIgnoringCase(to.scheme, "https")))
        {
            return false;
        }
        return method != "POST" || EqualsIgnoringCase(from.host, to.host);
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self)
    {
        auto& state = *static_cast<State*>(self);
        state.NoteActivity();
        const std::string_view line = Trim(std::string_view(data, size * count));
        if (line.starts_with("HTTP/"))
        {
            // A new answer starts (after a redirect or an interim answer): only the last counts.
            state.statusLine = line;
            state.responseHeaders.clear();
        }
        else if (const auto colon = line.find(':'); colon != line.npos)
        {
            const auto name = Trim(line.substr(0, colon));
            const auto value = std::string(Trim(line.substr(colon + 1)));
            if (state.redirectLimit > 0 && EqualsIgnoringCase(name, "Location") &&
                IsFollowedRedirect(StatusOf(state.statusLine)) && !state.IsRedirectAllowed(value))
            {
                state.redirectRefused = true;
                return 0;
            }
            state.responseHeaders.emplace_back(name, value);
        }
        return size * count;
    }

    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t,
                          curl_off_t)
    {
        auto& state = *static_cast<State*>(self);
        if (downloadNow != state.downloadNow)
        {
            state.NoteActivity();
        }
        state.downloadTotal = downloadTotal;
        state.downloadNow = downloadNow;
        state.stalled = state.IsStalled();
        return state.stalled ? 1 : 0;
    }

    void End(CURLcode code, bool notify)
    {
        // The completion callback may drop the last reference to this state.
        auto keepAlive = shared_from_this();
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &responseCode);
        ReleaseHandle();
        _pump = nullptr;
        phase = Phase::Done;
        if (code == CURLE_OK && responseCode >= 400)
        {
            result = WebRequestResult::ProtocolError;
            error = statusLine.empty() ? "HTTP " + std::to_string(responseCode) : statusLine;
        }
        else if (code == CURLE_OK)
        {
            result = WebRequestResult::Success;
        }
        else if (stalled)
        {
            result = WebRequestResult::ConnectionError;
            error = DescribeFailure(CURLE_OPERATION_TIMEDOUT);
        }
        else if (redirectRefused)
        {
            result = WebRequestResult::ConnectionError;
            error = "Redirect refused";
        }
        else
        {
            result = IsDataProcessingError(code) ? WebRequestResult::DataProcessingError
                                                 : WebRequestResult::ConnectionError;
            error = responseTooLarge ? "Response exceeds the size limit" : DescribeFailure(code);
        }
        auto completed = std::move(onCompleted);
        onCompleted = nullptr;
        if (notify && completed)
        {
            completed();
        }
    }

    void ReleaseHandle()
    {
        curl_easy_cleanup(_easy);
        _easy = nullptr;
        curl_slist_free_all(_headerList);
        _headerList = nullptr;
    }

    CURL* _easy = nullptr;
    curl_slist* _headerList = nullptr;
    WebRequestPump* _pump = nullptr;
};

WebRequest::WebRequest(std::string url, std::string method, std::string body, std::string contentType)
    : _state(std::make_shared<State>())
{
    _state->url = std::move(url);
    _state->method = std::move(method);
    _state->body = std::move(body);
    _state->contentType = std::move(contentType);
}

WebRequest WebRequest::Get(std::string url)
{
    return WebRequest(std::move(url), "GET", {}, {});
}

WebRequest WebRequest::PostForm(std::string url, const WebFormFields& fields)
{
    return WebRequest(std::move(url), "POST", EncodeWebForm(fields), "application/x-www-form-urlencoded");
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType)
{
    return WebRequest(std::move(url), "POST", std::move(body), std::move(contentType));
}

WebRequest WebRequest::Put(std::string url, std::string body, std::string contentType)
{
    return WebRequest(std::move(url), "PUT", std::move(body), std::move(contentType));
}

WebRequest WebRequest::Head(std::string url)
{
    return WebRequest(std::move(url), "HEAD", {}, {});
}

WebRequest::WebRequest(WebRequest&& other) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept
{
    if (this != &other)
    {
        if (_state)
        {
            _state->Abort(false);
        }
        _state = std::move(other._state);
    }
    return *this;
}

WebRequest::~WebRequest()
{
    if (_state)
    {
        _state->Abort(false);
    }
}

void WebRequest::SetDefaultCaFile(std::string path)
{
    DefaultCaFileSetting() = std::move(path);
}

const std::string& WebRequest::DefaultCaFile()
{
    return DefaultCaFileSetting();
}

void WebRequest::SetRequestHeader(std::string name, std::string value)
{
    _state->ThrowIfSent();
    CheckHeader(name, value);
    auto& headers = _state->requestHeaders;
    auto it = std::find_if(headers.begin(), headers.end(),
                           [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
    if (it != headers.end())
    {
        it->second = std::move(value);
    }
    else
    {
        headers.emplace_back(std::move(name), std::move(value));
    }
}

void WebRequest::SetTimeout(double seconds)
{
    _state->ThrowIfSent();
    _state->timeout = seconds;
}

void WebRequest::SetRedirectLimit(int limit)
{
    _state->ThrowIfSent();
    _state->redirectLimit = std::max(limit, 0);
}

void WebRequest::SetCaFile(std::string path)
{
    _state->ThrowIfSent();
    _state->caFile = std::move(path);
}

void WebRequest::SetMaxResponseBytes(std::size_t bytes)
{
    _state->ThrowIfSent();
    _state->maxResponseBytes = bytes;
}

void WebRequest::SetFreshConnection(bool fresh)
{
    _state->ThrowIfSent();
    _state->freshConnection = fresh;
}

void WebRequest::SetAwsSigV4(std::string region, std::string service, std::string accessKeyId,
                             std::string secretAccessKey)
{
    _state->ThrowIfSent();
    auto isPart = [](const std::string& part)
    { return !part.empty() && part.find_first_of(std::string_view(":\0", 2)) == std::string::npos; };
    if (!isPart(region) || !isPart(service))
    {
        throw std::invalid_argument("WebRequest: invalid AWS signing region or service");
    }
    _state->awsSigV4Provider = "aws:amz:" + region + ":" + service;
    _state->awsAccessKeyId = std::move(accessKeyId);
    _state->awsSecretAccessKey = std::move(secretAccessKey);
}

void WebRequest::SetBodySink(std::shared_ptr<IWebBodySink> sink)
{
    _state->ThrowIfSent();
    _state->bodySink = std::move(sink);
}

void WebRequest::SetNetworkTimeouts(double connectSeconds, double stallSeconds)
{
    _state->ThrowIfSent();
    _state->connectTimeout = std::max(connectSeconds, 0.0);
    _state->stallTimeout = std::max(stallSeconds, 0.0);
}

const std::string& WebRequest::Url() const
{
    return _state->url;
}

const std::string& WebRequest::Method() const
{
    return _state->method;
}

std::optional<std::string> WebRequest::RequestHeader(std::string_view name) const
{
    for (const auto& [headerName, value] : _state->requestHeaders)
    {
        if (EqualsIgnoringCase(headerName, name))
        {
            return value;
        }
    }
    return std::nullopt;
}

double WebRequest::Timeout() const
{
    return _state->timeout;
}

int WebRequest::RedirectLimit() const
{
    return _state->redirectLimit;
}

namespace
{
// Ends the transfer when the task of Send goes away before it, and the token registration.
struct SendScope
{
    std::function<void()> abort;
    Disposable registration;
    ~SendScope()
    {
        registration.Dispose();
        abort();
    }
};
} // namespace

Task<void> WebRequest::SendAndWait(std::shared_ptr<State> state, CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    state->Start({});
    std::weak_ptr<State> weak = state;
    auto abort = [weak]
    {
        if (auto running = weak.lock())
        {
            running->Abort(false);
        }
    };
    SendScope scope{abort, token.Register(abort)};
    co_await WaitUntil([raw = state.get()] { return raw->phase == State::Phase::Done; }, token);
}

Task<void> WebRequest::Send(CancellationToken token)
{
    return SendAndWait(_state, std::move(token));
}

void WebRequest::Start(std::function<void()> onCompleted)
{
    _state->Start(std::move(onCompleted));
}

void WebRequest::Abort()
{
    _state->Abort(true);
}

bool WebRequest::IsDone() const
{
    return _state->phase == State::Phase::Done;
}

WebRequestResult WebRequest::Result() const
{
    return _state->result;
}

const std::string& WebRequest::Error() const
{
    return _state->error;
}

long WebRequest::ResponseCode() const
{
    return _state->responseCode;
}

const std::vector<std::pair<std::string, std::string>>& WebRequest::ResponseHeaders() const
{
    return _state->responseHeaders;
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const
{
    for (const auto& [headerName, value] : _state->responseHeaders)
    {
        if (EqualsIgnoringCase(headerName, name))
        {
            return value;
        }
    }
    return std::nullopt;
}

std::span<const std::uint8_t> WebRequest::Bytes() const
{
    const auto& body = _state->responseBody;
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

const std::string& WebRequest::Text() const
{
    return _state->responseBody;
}

float WebRequest::DownloadProgress() const
{
    if (_state->phase == State::Phase::Done)
    {
        return 1.0f;
    }
    if (_state->downloadTotal <= 0)
    {
        return 0.0f;
    }
    return std::min(1.0f,
                    static_cast<float>(_state->downloadNow) / static_cast<float>(_state->downloadTotal));
}

std::size_t WebRequest::DownloadedBytes() const
{
    return _state->responseBody.size() + _state->sinkBytes;
}

bool WebRequest::IsResponseTooLarge() const
{
    return _state->responseTooLarge;
}

void WebRequest::ThrowIfFailed() const
{
    switch (_state->result)
    {
    case WebRequestResult::InProgress:
        throw std::logic_error("WebRequest: the request has not ended");
    case WebRequestResult::Success:
        return;
    default:
        throw WebRequestException(_state->result, _state->responseCode, _state->error);
    }
}

} // namespace Engine
