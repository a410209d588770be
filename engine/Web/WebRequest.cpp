#include "engine/Web/WebRequest.h"

#include "engine/Web/WebRequestException.h"
#include "engine/Core/Time.h"
#include "engine/Web/WebRequestPump.h"
#include "engine/Tasks/Waits.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <stdexcept>

namespace Engine
{

namespace
{
constexpr int DefaultRedirectLimit = 32;
constexpr const char* FormContentType = "application/x-www-form-urlencoded";
// curl asks for a "100 Continue" before sending a body larger than this.
constexpr curl_off_t ExpectContinueBytes = 1024 * 1024;
// Curl never ends a transfer of ours with this code on its own: it marks an Abort, or a
// second send refused by OnBeforeSend (told apart by resendRefused).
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

using HeaderList = std::vector<std::pair<std::string, std::string>>;

std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name)
{
    for (const auto& [headerName, value] : headers)
    {
        if (EqualsIgnoringCase(headerName, name))
        {
            return value;
        }
    }
    return std::nullopt;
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

bool IsRedirectStatus(long status)
{
    return status >= 300 && status < 400;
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

// A redirect target: the absolute URL and its origin.
struct RedirectTarget
{
    std::string url;
    std::string scheme;
    std::string host;
    std::string port;
};

// url resolved against base, with its scheme, host and port (the scheme's default when none is
// written); nullopt when either does not parse or the result is not http or https.
std::optional<RedirectTarget> Resolve(const std::string& base, const std::string& url)
{
    CURLU* handle = curl_url();
    if (!handle)
    {
        return std::nullopt;
    }
    std::optional<RedirectTarget> target;
    if (curl_url_set(handle, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK)
    {
        char* parts[4] = {};
        if (curl_url_get(handle, CURLUPART_URL, &parts[0], 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_SCHEME, &parts[1], 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_HOST, &parts[2], 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_PORT, &parts[3], CURLU_DEFAULT_PORT) == CURLUE_OK)
        {
            target = RedirectTarget{parts[0], parts[1], parts[2], parts[3]};
        }
        for (char* part : parts)
        {
            curl_free(part);
        }
    }
    curl_url_cleanup(handle);
    if (target && !EqualsIgnoringCase(target->scheme, "http") && !EqualsIgnoringCase(target->scheme, "https"))
    {
        return std::nullopt;
    }
    return target;
}

bool IsSameOrigin(const RedirectTarget& a, const RedirectTarget& b)
{
    return EqualsIgnoringCase(a.scheme, b.scheme) && EqualsIgnoringCase(a.host, b.host) && a.port == b.port;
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
    std::filesystem::path bodyFile; // the body is read from this file when set
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> requestHeaders;
    double timeout = 0;
    int redirectLimit = DefaultRedirectLimit;
    std::string caFile;
    std::size_t maxResponseBytes = 0;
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
    // Where the transfer goes now: the request's URL and method until a redirect is followed.
    std::string currentUrl;
    std::string currentMethod;
    int redirectsFollowed = 0;
    double deadline = 0; // unscaled time; 0 without a time-out
    int sends = 0;       // of the current transfer
    bool resendRefused = false;
    curl_off_t downloadNow = 0; // as last seen by the stall check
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
        currentUrl = url;
        currentMethod = method;
        deadline = timeout > 0 ? Time::UnscaledTime() + timeout : 0;
        Launch(pump, timeout);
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

    // The fraction of the running transfer's body received, as curl counts it; 0 when the
    // answer announces no length.
    float Progress() const
    {
        curl_off_t total = 0;
        curl_off_t now = 0;
        if (!_easy || curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) != CURLE_OK ||
            curl_easy_getinfo(_easy, CURLINFO_SIZE_DOWNLOAD_T, &now) != CURLE_OK || total <= 0)
        {
            return 0.0f;
        }
        return std::min(1.0f, static_cast<float>(now) / static_cast<float>(total));
    }

private:
    // Starts one transfer of currentMethod to currentUrl on an easy handle of the pump.
    void Launch(WebRequestPump& pump, double seconds)
    {
        _easy = pump.TakeHandle();
        if (!_easy)
        {
            throw std::runtime_error("WebRequest: curl_easy_init failed");
        }
        try
        {
            Configure();
            pump.Add(_easy, *this, seconds);
        }
        catch (...)
        {
            ReleaseHandle(pump);
            throw;
        }
    }

    void Configure()
    {
        curl_easy_setopt(_easy, CURLOPT_URL, currentUrl.c_str());
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "");
        // Redirects are decided by FollowRedirect, never by curl.
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 0L);
        const auto& ca = caFile.empty() ? DefaultCaFileSetting() : caFile;
        if (!ca.empty())
        {
            curl_easy_setopt(_easy, CURLOPT_CAINFO, ca.c_str());
        }
        if (HasBody())
        {
            ConfigureBody();
        }
        else if (currentMethod == "HEAD")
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
        sends = 0;
        curl_easy_setopt(_easy, CURLOPT_PREREQFUNCTION, &State::OnBeforeSend);
        curl_easy_setopt(_easy, CURLOPT_PREREQDATA, this);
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
        // Only a stall time-out needs curl's progress calls; without one they are not made.
        if (stallTimeout > 0)
        {
            curl_easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &State::OnProgress);
            curl_easy_setopt(_easy, CURLOPT_XFERINFODATA, this);
            curl_easy_setopt(_easy, CURLOPT_NOPROGRESS, 0L);
        }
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
            // A form posted from memory goes with curl's own Content-Type, the same text.
            const bool curlsContentType =
                bodyFile.empty() && currentMethod == "POST" && contentType == FormContentType;
            if (!hasContentType && !curlsContentType)
            {
                append("Content-Type: " + contentType);
            }
            // Without this curl holds a body over 1 MiB back for a "100 Continue" answer (it
            // asks for none below). A signed request keeps curl's own Expect: the signer would
            // sign the suppressing empty header, which is never sent, and the peer could not
            // verify the signature.
            if (awsSigV4Provider.empty() && _bodyBytes > ExpectContinueBytes)
            {
                append("Expect:");
            }
        }
        return _headerList;
    }

    bool HasBody() const { return currentMethod == "POST" || currentMethod == "PUT"; }

    // Body from memory for POST and PUT alike; curl's signer hashes exactly these bytes. A
    // file body is read by curl as it sends, from the start of the file for every transfer.
    void ConfigureBody()
    {
        if (!bodyFile.empty())
        {
            ConfigureFileBody();
            return;
        }
        _bodyBytes = static_cast<curl_off_t>(body.size());
        curl_easy_setopt(_easy, CURLOPT_POST, 1L);
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        if (currentMethod != "POST")
        {
            curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, currentMethod.c_str());
        }
    }

    void ConfigureFileBody()
    {
        _bodyStream.reset(std::fopen(bodyFile.c_str(), "rb"));
        struct stat status;
        if (!_bodyStream || ::fstat(::fileno(_bodyStream.get()), &status) != 0)
        {
            throw std::runtime_error("Could not open file \"" + bodyFile.string() + "\"");
        }
        _bodyBytes = static_cast<curl_off_t>(status.st_size);
        curl_easy_setopt(_easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(_easy, CURLOPT_INFILESIZE_LARGE, _bodyBytes);
        curl_easy_setopt(_easy, CURLOPT_READFUNCTION, &State::OnReadBody);
        curl_easy_setopt(_easy, CURLOPT_READDATA, _bodyStream.get());
        curl_easy_setopt(_easy, CURLOPT_SEEKFUNCTION, &State::OnSeekBody);
        curl_easy_setopt(_easy, CURLOPT_SEEKDATA, _bodyStream.get());
    }

    static size_t OnReadBody(char* buffer, size_t size, size_t count, void* file)
    {
        const auto read = std::fread(buffer, 1, size * count, static_cast<std::FILE*>(file));
        return read == 0 && std::ferror(static_cast<std::FILE*>(file)) ? CURL_READFUNC_ABORT : read;
    }

    static int OnSeekBody(void* file, curl_off_t offset, int origin)
    {
        return ::fseeko(static_cast<std::FILE*>(file), offset, origin) == 0 ? CURL_SEEKFUNC_OK
                                                                            : CURL_SEEKFUNC_FAIL;
    }

    // Called before each send of the transfer's request. When a kept-alive connection dies
    // under the request, curl would send it once more on a new connection on its own; that
    // second send is refused, so every send is one the caller made and counted.
    static int OnBeforeSend(void* self, char*, char*, int, int)
    {
        auto& state = *static_cast<State*>(self);
        if (state.sends++ > 0)
        {
            state.resendRefused = true;
            return CURL_PREREQFUNC_ABORT;
        }
        return CURL_PREREQFUNC_OK;
    }

    // The body of a successful answer goes to the sink when there is one; the size limit
    // counts the body wherever it goes.
    static size_t OnBody(char* data, size_t size, size_t count, void* self)
    {
        auto& state = *static_cast<State*>(self);
        if (state.maxResponseBytes > 0 &&
            state.responseBody.size() + state.sinkBytes + size * count > state.maxResponseBytes)
        {
            state.responseTooLarge = true;
            return 0;
        }
        const bool first = state.responseBody.empty() && state.sinkBytes == 0;
        if (state.bodySink && StatusOf(state.statusLine) < 300)
        {
            if (first)
            {
                state.bodySink->Reserve(state.AnnouncedLength());
            }
            if (!state.bodySink->Write({reinterpret_cast<const std::uint8_t*>(data), size * count}))
            {
                state.bodySinkRefused = true;
                return 0;
            }
            state.sinkBytes += size * count;
            return size * count;
        }
        if (first)
        {
            state.responseBody.reserve(state.AnnouncedLength());
        }
        state.responseBody.append(data, size * count);
        return size * count;
    }

    // The body's announced length, to make room for it at once rather than growing by copies;
    // no more than the size limit, or than a few MiB when the announced length is all there is
    // to go by. 0 when the answer announces none.
    std::size_t AnnouncedLength() const
    {
        constexpr curl_off_t MaxUnlimitedReserve = 64 * 1024 * 1024;
        curl_off_t length = -1;
        if (curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length <= 0)
        {
            return 0;
        }
        const auto cap =
            maxResponseBytes > 0 ? static_cast<curl_off_t>(maxResponseBytes) : MaxUnlimitedReserve;
        return static_cast<std::size_t>(std::min(length, cap));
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
            state.responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return size * count;
    }

    static int OnProgress(void* self, curl_off_t, curl_off_t downloadNow, curl_off_t, curl_off_t)
    {
        auto& state = *static_cast<State*>(self);
        if (downloadNow != state.downloadNow)
        {
            state.NoteActivity();
        }
        state.downloadNow = downloadNow;
        state.stalled = state.IsStalled();
        return state.stalled ? 1 : 0;
    }

    // How an answer of 300 to 399 goes on.
    enum class Redirect
    {
        NotARedirect, // not a 3xx, or redirects are answered as they are (limit 0)
        Followed,     // the next transfer runs
        NotFollowed,  // a 3xx other than 301, 302, 303, 307 and 308, or one without Location
        Refused,      // from HTTPS to HTTP, a body to another origin, or an unusable target
        OverLimit,
    };

    // The one redirect decision of every request. Only 301, 302, 303, 307 and 308 with a
    // Location are followed; never from HTTPS to another scheme, and a request that carries a
    // body (POST, PUT) never to another origin (scheme, host and port). 303, and 301 or 302 of
    // a POST, continue as a GET without the body; the others repeat the method and body.
    // Signing credentials, and the Authorization, Cookie and x-amz-* headers, go only to the
    // origin they were given for. The time-out keeps counting from the first transfer.
    Redirect FollowRedirect(CURLcode code)
    {
        if (code != CURLE_OK || redirectLimit == 0 || !IsRedirectStatus(responseCode))
        {
            return Redirect::NotARedirect;
        }
        const auto location = FindHeader(responseHeaders, "Location");
        if (!IsFollowedRedirect(responseCode) || !location)
        {
            return Redirect::NotFollowed;
        }
        const auto from = Resolve(currentUrl, currentUrl);
        const auto to = Resolve(currentUrl, *location);
        if (!from || !to ||
            (EqualsIgnoringCase(from->scheme, "https") && !EqualsIgnoringCase(to->scheme, "https")) ||
            (HasBody() && !IsSameOrigin(*from, *to)))
        {
            return Redirect::Refused;
        }
        if (redirectsFollowed >= redirectLimit)
        {
            return Redirect::OverLimit;
        }
        ++redirectsFollowed;
        if (!IsSameOrigin(*from, *to))
        {
            awsSigV4Provider.clear();
            awsAccessKeyId.clear();
            awsSecretAccessKey.clear();
            // Headers that carry credentials stay with their origin too.
            std::erase_if(requestHeaders,
                          [](const auto& header)
                          {
                              const std::string_view name = header.first;
                              return EqualsIgnoringCase(name, "Authorization") ||
                                     EqualsIgnoringCase(name, "Cookie") ||
                                     (name.size() >= 6 && EqualsIgnoringCase(name.substr(0, 6), "x-amz-"));
                          });
        }
        if (responseCode == 303 ? currentMethod != "HEAD" : (responseCode <= 302 && currentMethod == "POST"))
        {
            currentMethod = "GET";
        }
        currentUrl = to->url;
        statusLine.clear();
        responseHeaders.clear();
        responseBody.clear();
        downloadNow = 0;
        // A time-out already used up ends the next transfer at the next pump.
        Launch(*_pump, deadline > 0 ? std::max(deadline - Time::UnscaledTime(), 1e-9) : 0);
        return Redirect::Followed;
    }

    void End(CURLcode code, bool notify)
    {
        // The completion callback may drop the last reference to this state.
        auto keepAlive = shared_from_this();
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &responseCode);
        ReleaseHandle(*_pump);
        Redirect redirect = Redirect::NotARedirect;
        if (notify)
        {
            try
            {
                redirect = FollowRedirect(code);
            }
            catch (const std::exception&)
            {
                redirect = Redirect::Refused;
            }
        }
        if (redirect == Redirect::Followed)
        {
            return;
        }
        _pump = nullptr;
        phase = Phase::Done;
        if (redirect == Redirect::Refused || redirect == Redirect::OverLimit)
        {
            result = WebRequestResult::ConnectionError;
            error = redirect == Redirect::Refused ? "Redirect refused" : "Redirect limit exceeded";
        }
        else if (code == CURLE_OK && (responseCode >= 400 || redirect == Redirect::NotFollowed))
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
        else if (resendRefused)
        {
            // The connection died after the request went out, without an answer.
            result = WebRequestResult::ConnectionError;
            error = DescribeFailure(CURLE_GOT_NOTHING);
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

    void ReleaseHandle(WebRequestPump& pump)
    {
        pump.GiveBack(_easy);
        _easy = nullptr;
        curl_slist_free_all(_headerList);
        _headerList = nullptr;
        _bodyStream.reset();
    }

    struct CloseFile
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    CURL* _easy = nullptr;
    std::unique_ptr<std::FILE, CloseFile> _bodyStream;
    curl_off_t _bodyBytes = 0; // of the current transfer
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

WebRequest::WebRequest(std::string url, std::filesystem::path bodyFile, std::string contentType)
    : WebRequest(std::move(url), "PUT", {}, std::move(contentType))
{
    _state->bodyFile = std::move(bodyFile);
}

WebRequest WebRequest::Get(std::string url)
{
    return WebRequest(std::move(url), "GET", {}, {});
}

WebRequest WebRequest::PostForm(std::string url, const WebFormFields& fields)
{
    return WebRequest(std::move(url), "POST", EncodeWebForm(fields), FormContentType);
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType)
{
    return WebRequest(std::move(url), "POST", std::move(body), std::move(contentType));
}

WebRequest WebRequest::Put(std::string url, std::string body, std::string contentType)
{
    return WebRequest(std::move(url), "PUT", std::move(body), std::move(contentType));
}

WebRequest WebRequest::PutFile(std::string url, std::filesystem::path file, std::string contentType)
{
    return WebRequest(std::move(url), std::move(file), std::move(contentType));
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
    return FindHeader(_state->requestHeaders, name);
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
    return FindHeader(_state->responseHeaders, name);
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
    return _state->Progress();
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
