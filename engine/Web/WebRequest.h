#pragma once

#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/Web/WebBodySink.h"
#include "engine/Web/WebForm.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

// How a request ended. InProgress until it ends (also before it is sent).
enum class WebRequestResult
{
    InProgress,
    Success,
    ConnectionError,     // no complete answer: refused, unreachable, dropped, time-out, aborted
    ProtocolError,       // the server answered with a status of 400 or above, or a 3xx not followed
    DataProcessingError, // the answer arrived but its body could not be processed (e.g. decoded)
};

// One HTTP exchange over the current frame loop's WebRequestPump (libcurl, no threads).
//
// Configure, then send once: co_await Send(token), or Start(onCompleted) from ordinary code.
// Redirects are decided here, for every request (curl never follows one on its own): 301,
// 302, 303, 307 and 308 are followed (up to 32 by default), but never from HTTPS to another
// scheme, and a request with a body (POST, PUT) never to another origin (scheme, host and
// port): such a redirect ends the request as a connection error "Redirect refused" before
// anything is sent to the new address. Any other 3xx answer (300, 304, 305, 306, …) and a
// redirect without Location end it as a protocol error with their status line. 303, and 301
// or 302 of a POST, go on as a GET without the body; 307 and 308 repeat method and body.
// A request is sent once per transfer: when a kept-alive connection dies under it, the HTTP
// layer does not send it again on its own, and the request fails as "Received no data in
// response". Compressed answers are
// decoded, HTTPS peers are verified against the CA file of the request, else the process
// default, else the system's store. Proxies from the environment are used except for localhost, 127.0.0.1 and
// ::1. Only http and https URLs are accepted.
//
// The time-out (none by default) counts unscaled frame time from the start, evaluated once
// per frame in the Update phase: pausing the game with time scale 0 does not stop it.
//
// Error() texts: "Request timeout", "Request aborted", "Cannot connect to destination host",
// "Cannot resolve destination host", "Cannot resolve proxy",
// "Unable to complete SSL connection", "Received no data in response",
// "Failed to transmit data", "Failed to receive data", "Redirect limit exceeded",
// "Malformed URL", "Unsupported protocol", "Redirect refused", and as data-processing errors
// "Failed to decode the received data", "Failed to write the received data" and
// "Response exceeds the size limit"; the answer's status line
// such as "HTTP/1.1 404 Not Found" for a protocol error, curl's own text otherwise; empty on
// success. ResponseCode() is the HTTP status of the last answer, 0 when there was none.
//
// Threads: main thread only. The transfer advances in the Update phase of every frame;
// Start's callback runs there, and the task of Send resumes in the waiter step of that frame.
// Destroying a request, or the task of Send, while it runs aborts the transfer and releases
// its curl handle; the callback of Start is then not called. When the frame loop ends first,
// its running requests end as aborted, without a callback. A moved-from request may only be
// assigned or destroyed.
class WebRequest
{
public:
    static WebRequest Get(std::string url);
    // A POST of the fields as an application/x-www-form-urlencoded body.
    static WebRequest PostForm(std::string url, const WebFormFields& fields);
    // A POST of the body bytes as they are, with the given Content-Type.
    static WebRequest Post(std::string url, std::string body, std::string contentType);
    // A PUT of the body bytes as they are, with the given Content-Type.
    static WebRequest Put(std::string url, std::string body, std::string contentType);
    // A PUT of a file's bytes, read from the file while they are sent instead of held in
    // memory. The file is opened when the request is sent (and again for a followed redirect
    // that repeats the body); one that does not open makes sending throw std::runtime_error
    // "Could not open file \"<path>\"".
    static WebRequest PutFile(std::string url, std::filesystem::path file, std::string contentType);
    // A HEAD: the answer's status and headers, no body.
    static WebRequest Head(std::string url);

    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    // The process-wide CA file for requests without their own; empty means the system's store.
    static void SetDefaultCaFile(std::string path);
    static const std::string& DefaultCaFile();

    // Settings; each throws std::logic_error once the request was sent.
    // A header set twice keeps the last value; one named Content-Type replaces the body's type.
    // Names must be non-empty without ':', names and values free of CR, LF and NUL.
    void SetRequestHeader(std::string name, std::string value);
    void SetTimeout(double seconds);
    // 0 answers every redirect as it is (a success with its 3xx status) instead of following it.
    void SetRedirectLimit(int limit);
    void SetCaFile(std::string path);
    // The largest (decoded) body accepted, held in memory or written to the body sink; a
    // larger answer ends the request as a data-processing error with IsResponseTooLarge() set,
    // holding (or writing) no more than this. 0, the default, accepts any size.
    void SetMaxResponseBytes(std::size_t bytes);
    // Signs the request with AWS Signature Version 4 (curl's own signer) for the region and
    // service, e.g. ("ap-northeast-1", "s3"). The signature covers the method, path, query,
    // Host, X-Amz-Date, the request headers set here and the SHA-256 of the body. The keys
    // are held only by the request; credentials, and the Authorization, Cookie and x-amz-*
    // headers, are not sent on to another origin when a redirect is followed.
    void SetAwsSigV4(std::string region, std::string service, std::string accessKeyId,
                     std::string secretAccessKey);
    // The body of a successful answer goes to the sink as it arrives; Bytes() and Text() then
    // stay empty for it (an error answer's body is still kept for its text).
    void SetBodySink(std::shared_ptr<IWebBodySink> sink);
    // Network time-outs, in seconds of wall-clock time as the network runs (0, the default,
    // means none): connecting may take at most connectSeconds; the exchange fails when it
    // receives nothing for stallSeconds (a server silent before its answer or in the middle of
    // its body). Either ends the request as a connection error "Request timeout".
    void SetNetworkTimeouts(double connectSeconds, double stallSeconds);

    const std::string& Url() const;
    const std::string& Method() const;
    std::optional<std::string> RequestHeader(std::string_view name) const;
    double Timeout() const;
    int RedirectLimit() const;

    // Sends the request and completes when it ends, whatever the result. Cancelling the token
    // aborts the transfer and the task throws OperationCanceledException. Sending twice throws
    // std::logic_error.
    Task<void> Send(CancellationToken token = {});
    // Sends the request; onCompleted (may be empty) runs once when it ends, also after Abort.
    void Start(std::function<void()> onCompleted = {});
    // Ends a running request as a connection error "Request aborted"; does nothing otherwise.
    void Abort();

    bool IsDone() const;
    WebRequestResult Result() const;
    const std::string& Error() const;
    long ResponseCode() const;
    // The answer's headers in arrival order (of the last answer when redirects were followed).
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const;
    // The first header of that name, compared without regard to case.
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    std::span<const std::uint8_t> Bytes() const;
    const std::string& Text() const;
    // Fraction of the body received while it runs (0 when the size is unknown), 1 once done.
    float DownloadProgress() const;
    std::size_t DownloadedBytes() const;
    // The answer was larger than SetMaxResponseBytes allows.
    bool IsResponseTooLarge() const;

    // Throws WebRequestException for a connection, protocol or data-processing error and
    // std::logic_error while the request has not ended; returns on success.
    void ThrowIfFailed() const;

private:
    class State;
    WebRequest(std::string url, std::string method, std::string body, std::string contentType);
    WebRequest(std::string url, std::filesystem::path bodyFile, std::string contentType);
    static Task<void> SendAndWait(std::shared_ptr<State> state, CancellationToken token);

    std::shared_ptr<State> _state;
};

} // namespace Engine
