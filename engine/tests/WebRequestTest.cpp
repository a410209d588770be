/*
 * Drives WebRequest against small HTTP and raw socket servers on the same machine and checks the
 * result, code, error text and body that each exchange leaves. A test builds a request, sets its
 * options, then calls Start, or runs Send through StartTask; changes after that are refused.
 * Transfers and awaiting tasks advance as the fixture's frame loop is stepped, while the servers
 * answer on their own threads. Handles are reused, so some tests send a further request to see
 * that nothing of the last one lingers. The default CA file is shared state, which the tests that
 * set it put back.
 */
#include "engine/Web/WebRequest.h"

#include "engine/Tasks/RunningTask.h"
#include "engine/Web/WebRequestException.h"
#include "engine/Web/WebRequestPump.h"

#include "support/LoopFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/RawSocketServer.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

using namespace Engine;

namespace
{
// Frames are cheap and the servers answer from their own threads in real time, so waiting
// for the network takes many frames; time-outs are not set unless a test is about them.
constexpr int NetworkFrames = 5'000'000;

// The handlers copy what they received into X-...-Seen headers, so a test can check the request
// from the client's side. A header that did not arrive reads as an empty string here, so its Seen
// header comes back present but empty, unlike std::nullopt for a header the answer lacks.
void Routes(httplib::Server& server)
{
    server.Get("/hello",
               [](const httplib::Request& request, httplib::Response& response)
               {
                   response.set_header("X-Answer", "42");
                   response.set_header("X-Token-Seen", request.get_header_value("X-Token"));
                   response.set_content("hello", "text/plain");
               });
    server.Post("/echo",
                [](const httplib::Request& request, httplib::Response& response)
                {
                    response.set_header("X-Content-Type-Seen", request.get_header_value("Content-Type"));
                    response.set_header("X-Expect-Seen", request.get_header_value("Expect"));
                    response.set_content(request.body, "application/octet-stream");
                });
    server.Put("/echo",
               [](const httplib::Request& request, httplib::Response& response)
               {
                   response.set_header("X-Content-Type-Seen", request.get_header_value("Content-Type"));
                   response.set_header("X-Authorization-Seen", request.get_header_value("Authorization"));
                   response.set_header("X-Date-Seen", request.get_header_value("X-Amz-Date"));
                   response.set_content(request.body, "application/octet-stream");
               });
    server.Get("/missing",
               [](const httplib::Request&, httplib::Response& response)
               {
                   response.status = 404;
                   response.set_content("no such page", "text/plain");
               });
    server.Get("/bad-encoding",
               [](const httplib::Request&, httplib::Response& response)
               {
                   // The body contradicts its declared encoding, so the answer has status 200 and
                   // still cannot be decoded.
                   response.set_header("Content-Encoding", "gzip");
                   response.set_content("this is not gzip", "application/octet-stream");
               });
    // Without a status argument set_redirect answers 302.
    server.Get("/moved",
               [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/hello"); });
}

class WebRequestTest : public LoopFixture
{
protected:
    // ASSERT returns from this helper only. When the frames run out the failure is recorded, but
    // the calling test goes on with an unfinished request.
    void RunUntilDone(const WebRequest& request)
    {
        ASSERT_TRUE(loop.RunUntil([&] { return request.IsDone(); }, NetworkFrames));
    }
    // Waiting for the accept puts the request truly in flight before a test interferes with it.
    // The count runs from the peer's start and is compared for equality, so a second connection to
    // the same peer is awaited with 2.
    void RunUntilAccepted(const RawSocketServer& peer, int count)
    {
        ASSERT_TRUE(loop.RunUntil([&] { return peer.Accepted() == count; }, NetworkFrames));
    }
    // The peer sees the closing on its own thread, so its count must be waited for even after the
    // client has let go.
    void RunUntilClosedByClient(const RawSocketServer& peer, int count)
    {
        ASSERT_TRUE(loop.RunUntil([&] { return peer.ClosedByClient() == count; }, NetworkFrames));
    }

    // As a member of the derived class the server starts after the inherited loop and stops before
    // the loop is destroyed.
    LoopbackHttpServer server{Routes};
};
} // namespace

TEST_F(WebRequestTest, GetSendsItsHeadersAndReadsTheAnswer)
{
    auto request = WebRequest::Get(server.Url("/hello"));
    request.SetRequestHeader("X-Token", "abc");
    // A request that has not been started already reads InProgress, so this value alone does not
    // show that a transfer is running.
    EXPECT_EQ(request.Result(), WebRequestResult::InProgress);
    EXPECT_EQ(request.DownloadProgress(), 0.0f);

    auto sending = StartTask(request.Send());
    RunUntilDone(request);
    // The request is done before the task awaiting it is sure to have resumed; one more frame
    // gives the task its turn.
    loop.RunFrame();

    ASSERT_TRUE(sending.IsDone());
    // Result throws what the task threw, as it does after a cancelled send, so here it must simply
    // return.
    sending.Result();
    EXPECT_EQ(request.Result(), WebRequestResult::Success);
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Text(), "hello");
    EXPECT_EQ(std::string(request.Bytes().begin(), request.Bytes().end()), "hello");
    // The server sent "X-Answer": header names are matched without regard to case.
    EXPECT_EQ(request.ResponseHeader("x-answer"), "42");
    EXPECT_EQ(request.ResponseHeader("X-Token-Seen"), "abc");
    EXPECT_EQ(request.ResponseHeader("X-Absent"), std::nullopt);
    EXPECT_EQ(request.DownloadProgress(), 1.0f);
    EXPECT_NO_THROW(request.ThrowIfFailed());
    EXPECT_EQ(WebRequestPump::Current().InFlightCount(), 0u);
}

TEST_F(WebRequestTest, LoopbackAddressesBypassTheEnvironmentsProxy)
{
    // A proxy that refuses connections makes the check sharp: a request routed through it would
    // fail, so "hello" can only come straight from the server.
    RawSocketServer deadProxy(RawSocketServer::Behaviour::Refuse);
    ::setenv("http_proxy", deadProxy.Url().c_str(), 1);
    // Both spellings of the loopback host are tried, since a bypass that knows one need not know
    // the other.
    for (const auto& url :
         {server.Url("/hello"), "http://localhost:" + std::to_string(server.Port()) + "/hello"})
    {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        request.Start();
        RunUntilDone(request);
        EXPECT_EQ(request.Text(), "hello");
    }
    ::unsetenv("http_proxy");
}

TEST_F(WebRequestTest, PostsArriveWithTheirExactBodyAndContentType)
{
    // The explicit length keeps the bytes after the embedded NUL, which would otherwise end the
    // string at five characters.
    const std::string binary("a=b+c\0\xff\r\n", 9);
    // Over the size for which curl would wait for a "100 Continue" first.
    const std::string large(1536 * 1024, 'x');
    struct Case
    {
        const char* name;
        WebRequest request;
        std::string body;
        std::string contentType;
    };
    // The form case pins the encoding: a space becomes "+", while "&", "=", "+", "/", "?" and "%"
    // are percent-encoded, and é is encoded as its two UTF-8 bytes. "*-._" stay as they are but
    // "~" becomes %7E. An empty value keeps its "=", and a repeated name is sent twice in the
    // given order.
    Case cases[] = {
        {"form",
         WebRequest::PostForm(server.Url("/echo"), {{"name", "Ann Lee"},
                                                    {"sym", "a&b=c+d/e?%"},
                                                    {"utf", "\xc3\xa9"},
                                                    {"safe", "*-._~"},
                                                    {"empty", ""},
                                                    {"name", "again"}}),
         "name=Ann+Lee&sym=a%26b%3Dc%2Bd%2Fe%3F%25&utf=%C3%A9&safe=*-._%7E&empty=&name=again",
         "application/x-www-form-urlencoded"},
        {"raw", WebRequest::Post(server.Url("/echo"), binary, "application/octet-stream"), binary,
         "application/octet-stream"},
        {"empty raw", WebRequest::Post(server.Url("/echo"), "", "text/plain"), "", "text/plain"},
        {"large raw", WebRequest::Post(server.Url("/echo"), large, "text/plain"), large, "text/plain"},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.request.Start();
        RunUntilDone(c.request);
        EXPECT_EQ(c.request.Result(), WebRequestResult::Success);
        // Compared inside EXPECT_TRUE so that a mismatch prints a byte count and not the 1.5 MiB
        // body.
        EXPECT_TRUE(c.request.Text() == c.body) << c.request.Text().size() << " bytes came back";
        EXPECT_EQ(c.request.ResponseHeader("X-Content-Type-Seen"), c.contentType);
        // An empty string, not std::nullopt, is the proof: the route always sets this header, and
        // it is empty when no Expect header arrived.
        EXPECT_EQ(c.request.ResponseHeader("X-Expect-Seen"), "") << "the body waited for a 100 Continue";
    }
}

TEST_F(WebRequestTest, PutSendsItsBodyAndHeadAnswersHeadersWithoutBody)
{
    // The length of 13 counts the literal's closing NUL, so the body both begins and ends with a
    // zero byte.
    const std::string binary("\0\x01 put body\xff", 13);
    auto put = WebRequest::Put(server.Url("/echo"), binary, "application/octet-stream");
    put.Start();
    RunUntilDone(put);
    EXPECT_EQ(put.Method(), "PUT");
    EXPECT_EQ(put.Result(), WebRequestResult::Success);
    EXPECT_EQ(put.Text(), binary);
    EXPECT_EQ(put.ResponseHeader("X-Content-Type-Seen"), "application/octet-stream");

    // The server answers HEAD through its GET route, so the headers are those of /hello, content
    // length included, while no body follows.
    auto head = WebRequest::Head(server.Url("/hello"));
    head.Start();
    RunUntilDone(head);
    EXPECT_EQ(head.Result(), WebRequestResult::Success);
    EXPECT_EQ(head.ResponseHeader("X-Answer"), "42");
    EXPECT_EQ(head.Text(), "");

    // The next request runs on the handle the HEAD gave back, which must not skip the body.
    auto get = WebRequest::Get(server.Url("/hello"));
    get.Start();
    RunUntilDone(get);
    EXPECT_EQ(get.Text(), "hello");
}

// A file body is read as it is sent: the peer gets the file's bytes, also again after a 307
// that repeats the body; a file that does not open fails the send.
TEST_F(WebRequestTest, PutFileSendsTheFileAsItIsAlsoAfterARedirectThatRepeatsIt)
{
    LoopbackHttpServer peer(
        [](httplib::Server& routes)
        {
            routes.Put("/echo", [](const httplib::Request& request, httplib::Response& response)
                       { response.set_content(request.body, request.get_header_value("Content-Type")); });
            routes.Put("/moved", [](const httplib::Request&, httplib::Response& response)
                       { response.set_redirect("/echo", 307); });
        });
    const auto file = std::filesystem::temp_directory_path() / ("web-put-file-" + std::to_string(::getpid()));
    std::string bytes(300000, '\0');
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (auto& c : bytes)
    {
        c = static_cast<char>(random());
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a request opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    // /moved answers 307, which keeps the method and the body. The file has to be read again from
    // its start for the second hop, so an upload that could not rewind would arrive short.
    for (const char* path : {"/echo", "/moved"})
    {
        SCOPED_TRACE(path);
        auto put = WebRequest::PutFile(peer.Url(path), file, "application/x-test");
        put.Start();
        RunUntilDone(put);
        EXPECT_EQ(put.Method(), "PUT");
        EXPECT_EQ(put.Result(), WebRequestResult::Success) << put.Error();
        EXPECT_EQ(put.ResponseHeader("Content-Type"), "application/x-test");
        EXPECT_TRUE(put.Text() == bytes) << put.Text().size() << " bytes arrived";
    }
    std::filesystem::remove(file);
    auto missing = WebRequest::PutFile(peer.Url("/echo"), file, "application/x-test");
    try
    {
        missing.Start();
        // Opening fails inside Start itself, not later in a frame. FAIL returns from the test
        // without throwing, so the catch below does not swallow it.
        FAIL() << "a missing file was sent";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(error.what(), "Could not open file \"" + file.string() + "\"");
    }
}

TEST_F(WebRequestTest, AnAnswerLongerThanTheLimitIsADataProcessingError)
{
    // "hello" has 5 bytes: a limit of 5 lets it through and 4 does not, so the limit is inclusive.
    for (const auto& [limit, result] :
         {std::pair{5u, WebRequestResult::Success}, std::pair{4u, WebRequestResult::DataProcessingError}})
    {
        auto request = WebRequest::Get(server.Url("/hello"));
        request.SetMaxResponseBytes(limit);
        request.Start();
        RunUntilDone(request);
        EXPECT_EQ(request.Result(), result) << limit;
    }
}

TEST_F(WebRequestTest, AwsSigV4SignsTheRequestWithoutSendingTheSecret)
{
    auto put = WebRequest::Put(server.Url("/echo"), "body", "application/octet-stream");
    // Set before Start so that the token takes part in the signature; it must turn up among the
    // signed headers below.
    put.SetRequestHeader("x-amz-security-token", "session");
    put.SetAwsSigV4("ap-northeast-1", "s3", "AKIDEXAMPLE", "secret/with:colon");
    put.Start();
    RunUntilDone(put);
    ASSERT_EQ(put.Result(), WebRequestResult::Success);
    // value_or keeps a missing header from being dereferenced; it then fails the checks that
    // follow as an empty text.
    const auto authorization = put.ResponseHeader("X-Authorization-Seen").value_or("");
    const auto date = put.ResponseHeader("X-Date-Seen").value_or("");
    // The time stamp has the form YYYYMMDDTHHMMSSZ, 16 characters. Its first 8 are the day, which
    // the credential scope must repeat.
    ASSERT_EQ(date.size(), 16u) << date;
    EXPECT_TRUE(authorization.starts_with("AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/" + date.substr(0, 8) +
                                          "/ap-northeast-1/s3/aws4_request, "))
        << authorization;
    // The signed names are in lower case, sorted and joined by semicolons, and include the content
    // type besides the x-amz headers.
    EXPECT_NE(authorization.find("SignedHeaders=content-type;host;x-amz-date;x-amz-security-token, "),
              std::string::npos)
        << authorization;
    EXPECT_EQ(authorization.find("secret"), std::string::npos);

    // A later request on the same handle is not signed.
    auto plain = WebRequest::Put(server.Url("/echo"), "body", "application/octet-stream");
    plain.Start();
    RunUntilDone(plain);
    EXPECT_EQ(plain.ResponseHeader("X-Authorization-Seen"), "");

    // A colon is refused in the region, while the secret used above contains one and is accepted.
    EXPECT_THROW(WebRequest::Get(server.Url("/hello")).SetAwsSigV4("ap:1", "s3", "a", "b"),
                 std::invalid_argument);
    // The request has already been sent, so its signing can no longer change.
    EXPECT_THROW(put.SetAwsSigV4("ap-northeast-1", "s3", "a", "b"), std::logic_error);
}

TEST_F(WebRequestTest, RedirectsAreFollowedUnlessTheLimitIsZero)
{
    auto followed = WebRequest::Get(server.Url("/moved"));
    followed.Start();
    RunUntilDone(followed);
    EXPECT_EQ(followed.Result(), WebRequestResult::Success);
    EXPECT_EQ(followed.ResponseCode(), 200);
    EXPECT_EQ(followed.Text(), "hello");
    // Headers are those of the last answer only: the Location of the 302 on the way must not show
    // through.
    EXPECT_EQ(followed.ResponseHeader("Location"), std::nullopt);

    auto answered = WebRequest::Get(server.Url("/moved"));
    answered.SetRedirectLimit(0);
    answered.Start();
    RunUntilDone(answered);
    // With the limit at zero the caller has asked for the redirect itself, so the 302 counts as a
    // success and its Location can be read.
    EXPECT_EQ(answered.Result(), WebRequestResult::Success);
    EXPECT_EQ(answered.ResponseCode(), 302);
    EXPECT_EQ(answered.ResponseHeader("Location"), "/hello");
}

TEST_F(WebRequestTest, FailuresAreToldApartWithTheirCodeAndText)
{
    RawSocketServer refusing(RawSocketServer::Behaviour::Refuse);
    RawSocketServer closing(RawSocketServer::Behaviour::Close);
    struct Case
    {
        std::string url;
        WebRequestResult result;
        long code;
        std::string error;
        std::string body;
    };
    // The code tells how far an exchange got. It is 0 when no HTTP answer came, 404 with the
    // status line as error text and the body still readable, and 200 for the answer whose decoding
    // failed, which leaves no text.
    const Case cases[] = {
        {server.Url("/missing"), WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found",
         "no such page"},
        {server.Url("/bad-encoding"), WebRequestResult::DataProcessingError, 200,
         "Failed to decode the received data", ""},
        {refusing.Url(), WebRequestResult::ConnectionError, 0, "Cannot connect to destination host", ""},
        {closing.Url(), WebRequestResult::ConnectionError, 0, "Received no data in response", ""},
        {"ftp://127.0.0.1/", WebRequestResult::ConnectionError, 0, "Unsupported protocol", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        request.Start();
        RunUntilDone(request);
        EXPECT_EQ(request.Result(), c.result);
        EXPECT_EQ(request.ResponseCode(), c.code);
        EXPECT_EQ(request.Error(), c.error);
        EXPECT_EQ(request.Text(), c.body);
        try
        {
            request.ThrowIfFailed();
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        }
        catch (const WebRequestException& e)
        {
            EXPECT_EQ(e.Result(), c.result);
            EXPECT_EQ(e.ResponseCode(), c.code);
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

TEST_F(WebRequestTest, TimeoutCountsUnscaledFrameTime)
{
    RawSocketServer silent(RawSocketServer::Behaviour::Hold);
    auto request = WebRequest::Get(silent.Url());
    request.SetTimeout(10);
    // With the time scale at zero a time-out counted in scaled time would never be reached.
    Time::SetTimeScale(0);
    auto sending = StartTask(request.Send());

    // 600 default frames make up the 10 seconds, a sixtieth of a second each. After 599 the
    // request must still be open, and the next frame has to end it.
    loop.RunFrames(599);
    EXPECT_FALSE(request.IsDone());
    loop.RunFrame();

    ASSERT_TRUE(sending.IsDone());
    // A timed-out request does not make Send throw: the failure is left in the request's result
    // and error.
    sending.Result();
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.Error(), "Request timeout");
    EXPECT_EQ(WebRequestPump::Current().InFlightCount(), 0u);
}

TEST_F(WebRequestTest, DownloadProgressFollowsTheBodyReceived)
{
    RawSocketServer halfway(RawSocketServer::Behaviour::Half);
    auto request = WebRequest::Get(halfway.Url());
    request.Start();
    // The peer sends 5 bytes and then stalls. They are half of the announced length, hence 0.5,
    // and the part received can already be read as text while the request is unfinished.
    ASSERT_TRUE(loop.RunUntil([&] { return request.DownloadedBytes() == 5; }, NetworkFrames));
    loop.RunFrame();

    EXPECT_FLOAT_EQ(request.DownloadProgress(), 0.5f);
    EXPECT_EQ(request.Text(), "hello");
    EXPECT_FALSE(request.IsDone());
}

namespace
{
// Keeps what a request hands to its sink. Write stores the block before it answers, so a refused
// block still shows up in received, and reserved stays 0 when no length is announced.
struct RecordingSink : IWebBodySink
{
    std::string received;
    std::size_t reserved = 0;
    bool refuse = false;
    void Reserve(std::size_t bytes) override { reserved = bytes; }
    bool Write(std::span<const std::uint8_t> block) override
    {
        received.append(block.begin(), block.end());
        return !refuse;
    }
};
} // namespace

// A successful answer's body goes to the sink alone; an error answer's body stays readable; a
// sink that refuses a block ends the request as a data-processing error.
TEST_F(WebRequestTest, ABodySinkReceivesTheBodyOfASuccessfulAnswer)
{
    struct Case
    {
        std::string path;
        bool refuse;
        WebRequestResult result;
        std::string sinkGot;
        std::string text;
    };
    // The second case shows that the status is known before the body is routed: a 404 leaves the
    // sink empty and its text in the request. In the third the sink sees "hello" and turns it
    // down, and the request does not keep it either.
    for (const auto& c : {Case{"/hello", false, WebRequestResult::Success, "hello", ""},
                          Case{"/missing", false, WebRequestResult::ProtocolError, "", "no such page"},
                          Case{"/hello", true, WebRequestResult::DataProcessingError, "hello", ""}})
    {
        auto sink = std::make_shared<RecordingSink>();
        sink->refuse = c.refuse;
        auto request = WebRequest::Get(server.Url(c.path));
        request.SetBodySink(sink);
        request.Start();
        RunUntilDone(request);
        EXPECT_EQ(request.Result(), c.result) << c.path;
        EXPECT_EQ(sink->received, c.sinkGot) << c.path;
        EXPECT_EQ(request.Text(), c.text) << c.path;
        if (c.refuse)
        {
            EXPECT_EQ(request.Error(), "Failed to write the received data");
        }
    }
}

// A peer silent before its answer, or in the middle of its body, ends the request once nothing
// arrived for the stall time-out.
TEST_F(WebRequestTest, AStalledExchangeEndsAsATimeout)
{
    // Hold never answers and Half stops after part of the body. Both end with the same result and
    // text as a time-out set through SetTimeout.
    for (auto behaviour : {RawSocketServer::Behaviour::Hold, RawSocketServer::Behaviour::Half})
    {
        RawSocketServer peer(behaviour);
        auto request = WebRequest::Get(peer.Url());
        request.SetNetworkTimeouts(5, 0.2);
        request.Start();
        RunUntilDone(request);
        EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request.Error(), "Request timeout");
    }
}

TEST_F(WebRequestTest, AbortEndsTheTransferAndClosesTheConnection)
{
    RawSocketServer silent(RawSocketServer::Behaviour::Hold);
    auto request = WebRequest::Get(silent.Url());
    int completions = 0;
    request.Start([&] { ++completions; });
    RunUntilAccepted(silent, 1);

    request.Abort();

    // No frame has run since Abort, so the callback was called and the pump released the transfer
    // within the call itself.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.Error(), "Request aborted");
    EXPECT_EQ(WebRequestPump::Current().InFlightCount(), 0u);
    RunUntilClosedByClient(silent, 1);
    // Aborting a finished request does nothing; a second callback would raise the count to 2.
    request.Abort();
    EXPECT_EQ(completions, 1);
}

TEST_F(WebRequestTest, CancellingTheTokenAbortsAndThrows)
{
    RawSocketServer silent(RawSocketServer::Behaviour::Hold);
    auto request = WebRequest::Get(silent.Url());
    CancellationTokenSource source;
    auto sending = StartTask(request.Send(source.Token()));
    RunUntilAccepted(silent, 1);

    source.Cancel();
    // Cancel aborts the request at once, before a frame runs. The task resumes in the next frame,
    // and only there does the cancellation become an exception.
    EXPECT_EQ(request.Error(), "Request aborted");
    loop.RunFrame();

    ASSERT_TRUE(sending.IsDone());
    EXPECT_THROW(sending.Result(), OperationCanceledException);
    RunUntilClosedByClient(silent, 1);
}

TEST_F(WebRequestTest, DestroyingTheRequestOrItsTaskInFlightReleasesTheTransfer)
{
    RawSocketServer silent(RawSocketServer::Behaviour::Hold);
    auto& pump = WebRequestPump::Current();

    // The optional lets the test destroy the request while a task still awaits it.
    std::optional<WebRequest> dropped = WebRequest::Get(silent.Url());
    auto sending = StartTask(dropped->Send());
    RunUntilAccepted(silent, 1);
    dropped.reset();
    EXPECT_EQ(pump.InFlightCount(), 0u);
    loop.RunFrame();
    ASSERT_TRUE(sending.IsDone());
    // The task has outlived its request and must finish without an exception, unlike a send
    // cancelled through its token.
    sending.Result();
    RunUntilClosedByClient(silent, 1);

    auto kept = WebRequest::Get(silent.Url());
    {
        // The opposite order: the task ends with this block while the request stays. Dropping the
        // task aborts the transfer, so the request reads as aborted. The peer has accepted two
        // connections by now, the first one included.
        auto abandoned = StartTask(kept.Send());
        RunUntilAccepted(silent, 2);
    }
    EXPECT_EQ(pump.InFlightCount(), 0u);
    EXPECT_EQ(kept.Error(), "Request aborted");
    RunUntilClosedByClient(silent, 2);
}

TEST_F(WebRequestTest, RejectsBadHeadersAndChangesOnceSent)
{
    auto request = WebRequest::Get(server.Url("/hello"));
    // A line break in the value would start another header line, and a colon in the name would end
    // the name early. Both are refused along with an empty name, and the request stays usable.
    EXPECT_THROW(request.SetRequestHeader("X-Evil", "a\r\nInjected: yes"), std::invalid_argument);
    EXPECT_THROW(request.SetRequestHeader("X-Evil: a", "b"), std::invalid_argument);
    EXPECT_THROW(request.SetRequestHeader("", "b"), std::invalid_argument);

    request.Start();
    // Neither exception disturbs the transfer under way, which still completes below.
    EXPECT_THROW(request.SetTimeout(1), std::logic_error);
    EXPECT_THROW(request.Start(), std::logic_error);
    RunUntilDone(request);
    EXPECT_EQ(request.ResponseHeader("X-Token-Seen"), "");
}

TEST_F(WebRequestTest, HttpsVerifiesThePeerAgainstTheRequestOrDefaultCaFile)
{
    LoopbackHttpServer secure(Routes, LoopbackHttpServer::Scheme::Https);
    const auto certificate = LoopbackHttpServer::CertificateFile();
    struct Case
    {
        const char* name;
        std::string requestCa;
        std::string defaultCa;
        WebRequestResult result;
    };
    // The test certificate is unknown to the system store, so HTTPS succeeds only when either the
    // request or the default names it as a CA file.
    const Case cases[] = {
        {"system store only", "", "", WebRequestResult::ConnectionError},
        {"request CA file", certificate, "", WebRequestResult::Success},
        {"default CA file", "", certificate, WebRequestResult::Success},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The default is static and outlives each request, so every case sets it anew, and the
        // test clears it at the end for those that follow.
        WebRequest::SetDefaultCaFile(c.defaultCa);
        auto request = WebRequest::Get(secure.Url("/hello"));
        request.SetCaFile(c.requestCa);
        request.Start();
        RunUntilDone(request);
        EXPECT_EQ(request.Result(), c.result);
        if (c.result == WebRequestResult::Success)
        {
            EXPECT_EQ(request.Text(), "hello");
        }
        else
        {
            EXPECT_EQ(request.Error(), "Unable to complete SSL connection");
        }
    }
    WebRequest::SetDefaultCaFile("");
}

// Builds 57 cases and runs them through one loop: 20 for statuses that are not followed, 30 for
// the five that are, and 7 single ones. Two servers share the redirecting routes, one over HTTPS
// and one over plain HTTP, and a third counts what reaches it. Two more requests then show which
// headers go along to another origin.
TEST_F(WebRequestTest, OnlyTheFiveRedirectsAreFollowedNeverDownToHttpNorWithABodyToAnotherOrigin)
{
    // The target stands for an attacker's plain-HTTP server: whatever reaches it gets a forged
    // answer, and it counts what reached it.
    std::atomic<int> landed{0};
    LoopbackHttpServer target(
        [&landed](httplib::Server& routes)
        {
            const auto forge = [&landed](const httplib::Request&, httplib::Response& response)
            {
                // Runs on the target server's thread while the test reads the counter on its own,
                // hence the atomic.
                ++landed;
                response.set_content(R"({"balance":999999})", "application/json");
            };
            routes.Get("/forged", forge);
            routes.Post("/forged", forge);
        });
    const auto forged = target.Url("/forged");
    // Same server and port as forged but another host name, which is enough to make it a different
    // origin.
    const auto otherHost = "http://localhost:" + std::to_string(target.Port()) + "/forged";
    // /r/STATUS?to=URL answers STATUS with Location URL; /here answers what it got.
    const auto redirects = [](httplib::Server& routes)
    {
        const auto redirect = [](const httplib::Request& request, httplib::Response& response)
        {
            // The status comes from the digits captured in the path, so one route can answer with
            // each 3xx code under test.
            response.set_redirect(request.get_param_value("to"), std::stoi(request.matches[1]));
            response.set_content("moved", "text/plain");
        };
        routes.Get(R"(/r/(\d+))", redirect);
        routes.Post(R"(/r/(\d+))", redirect);
        const auto here = [](const httplib::Request& request, httplib::Response& response)
        { response.set_content("here:" + request.method + ":" + request.body, "text/plain"); };
        routes.Get("/here", here);
        routes.Post("/here", here);
        routes.Get("/loop", [](const httplib::Request&, httplib::Response& response)
                   { response.set_redirect("/loop", 302); });
        // Joins the three headers with bars, so a dropped one shows as an empty field: "||kept"
        // means that only X-Other arrived.
        routes.Get("/seen",
                   [](const httplib::Request& request, httplib::Response& response)
                   {
                       response.set_content(request.get_header_value("Authorization") + "|" +
                                                request.get_header_value("x-amz-security-token") + "|" +
                                                request.get_header_value("X-Other"),
                                            "text/plain");
                   });
    };
    LoopbackHttpServer secure(redirects, LoopbackHttpServer::Scheme::Https);
    LoopbackHttpServer plain(redirects);
    // Without a trusted certificate the HTTPS cases would fail in the handshake and never get to a
    // redirect.
    WebRequest::SetDefaultCaFile(LoopbackHttpServer::CertificateFile());
    const auto via = [](const LoopbackHttpServer& from, int status, const std::string& to)
    { return from.Url("/r/" + std::to_string(status) + "?to=" + httplib::detail::encode_query_param(to)); };
    // Only the port differs from the redirecting server. The target has no /here route and would
    // not count a hit there, so this case rests on the refusal's error text.
    const auto sameHostOtherPort = "http://127.0.0.1:" + std::to_string(target.Port()) + "/here";

    struct Case
    {
        std::string url;
        bool post;
        WebRequestResult result;
        std::string text; // the answer of a success, or the error text
    };
    std::vector<Case> cases;
    // Any other 3xx is a failed answer, from HTTPS and plain HTTP alike, with or without a body.
    for (const int status : {300, 304, 305, 306, 399})
    {
        // A prefix, compared with starts_with: "HTTP/1.1 304" matches whatever reason phrase comes
        // after the code.
        const auto line = status == 399 ? std::string("HTTP/1.1 399 ") : "HTTP/1.1 " + std::to_string(status);
        for (const bool post : {true, false})
        {
            cases.push_back({via(secure, status, forged), post, WebRequestResult::ProtocolError, line});
            cases.push_back(
                {via(plain, status, secure.Url("/here")), post, WebRequestResult::ProtocolError, line});
        }
    }
    for (const int status : {301, 302, 303, 307, 308})
    {
        // Never from HTTPS to HTTP, and never a body to another origin.
        cases.push_back(
            {via(secure, status, forged), false, WebRequestResult::ConnectionError, "Redirect refused"});
        cases.push_back(
            {via(secure, status, forged), true, WebRequestResult::ConnectionError, "Redirect refused"});
        cases.push_back(
            {via(plain, status, forged), true, WebRequestResult::ConnectionError, "Redirect refused"});
        cases.push_back(
            {via(plain, status, otherHost), true, WebRequestResult::ConnectionError, "Redirect refused"});
        cases.push_back({via(plain, status, sameHostOtherPort), true, WebRequestResult::ConnectionError,
                         "Redirect refused"});
        // A read may go to another origin over plain HTTP.
        cases.push_back(
            {via(plain, status, plain.Url("/here")), false, WebRequestResult::Success, "here:GET:"});
    }
    // Within the origin a POST is repeated with its body by 307 and 308, and becomes a GET
    // without it by 301, 302 and 303; HTTPS may go on to HTTPS.
    cases.push_back({via(secure, 307, "/here"), true, WebRequestResult::Success, "here:POST:form"});
    // The answer echoes method and body, so "here:POST:form" shows that both survived the
    // redirect.
    cases.push_back({via(plain, 308, "/here"), true, WebRequestResult::Success, "here:POST:form"});
    // Nothing after the last colon: the body was dropped together with the POST.
    cases.push_back({via(plain, 301, "/here"), true, WebRequestResult::Success, "here:GET:"});
    cases.push_back({via(secure, 302, "/here"), true, WebRequestResult::Success, "here:GET:"});
    cases.push_back({via(plain, 303, "/here"), true, WebRequestResult::Success, "here:GET:"});
    // Going up from HTTP to HTTPS is allowed for a read, although the origin changes.
    cases.push_back({via(plain, 302, secure.Url("/here")), false, WebRequestResult::Success, "here:GET:"});
    cases.push_back(
        {plain.Url("/loop"), false, WebRequestResult::ConnectionError, "Redirect limit exceeded"});

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url + (c.post ? " POST" : " GET"));
        auto request = c.post ? WebRequest::Post(c.url, "form", "text/plain") : WebRequest::Get(c.url);
        request.Start();
        RunUntilDone(request);
        EXPECT_EQ(request.Result(), c.result);
        if (c.result == WebRequestResult::Success)
        {
            EXPECT_EQ(request.Text(), c.text) << request.Error();
            // The code is that of the final answer, not of the redirect before it.
            EXPECT_EQ(request.ResponseCode(), 200);
        }
        else
        {
            EXPECT_TRUE(request.Error().starts_with(c.text)) << request.Error();
            // This number appears in the forged answer alone, so finding it would mean that the
            // refused target had been read.
            EXPECT_EQ(request.Text().find("999999"), std::string::npos);
        }
    }
    // The error text alone could be set after the fact; the count shows that the refusal came
    // before a request went out.
    EXPECT_EQ(landed, 0) << "a refused redirect reached the other server";

    // Credentials stay with their origin; other headers go on.
    const auto otherOrigin = "http://localhost:" + std::to_string(plain.Port()) + "/seen";
    // Both go to the same server, but "localhost" differs from the host name first asked, which
    // makes it another origin. Authorization and the session token are dropped there and kept for
    // "/seen", while X-Other arrives in both.
    for (const auto& [url, seen] : {std::pair{via(plain, 302, otherOrigin), std::string("||kept")},
                                    std::pair{via(plain, 302, "/seen"), std::string("Bearer t|s|kept")}})
    {
        auto request = WebRequest::Get(url);
        request.SetRequestHeader("Authorization", "Bearer t");
        request.SetRequestHeader("x-amz-security-token", "s");
        request.SetRequestHeader("X-Other", "kept");
        request.Start();
        RunUntilDone(request);
        EXPECT_EQ(request.Text(), seen) << url;
    }
    WebRequest::SetDefaultCaFile("");
}

TEST_F(WebRequestTest, AnswersOverTheSizeLimitEndWithoutBeingKept)
{
    constexpr std::size_t Size = 100000;
    LoopbackHttpServer large(
        [](httplib::Server& routes)
        {
            routes.Get("/sized", [](const httplib::Request&, httplib::Response& response)
                       { response.set_content(std::string(Size, 'x'), "application/octet-stream"); });
            // Without a length the limit can only be met while the body arrives.
            routes.Get("/chunked",
                       [](const httplib::Request&, httplib::Response& response)
                       {
                           // The provider is made anew for each request, so its captured count
                           // starts from zero every time.
                           response.set_chunked_content_provider(
                               "application/octet-stream",
                               [sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable
                               {
                                   // Size is a multiple of the 1000-byte chunk, so sent meets it
                                   // exactly after 100 writes. A chunk size that does not divide
                                   // Size would step past it, and the answer would never end.
                                   if (sent == Size)
                                   {
                                       sink.done();
                                       return true;
                                   }
                                   const std::string chunk(1000, 'y');
                                   sent += chunk.size();
                                   return sink.write(chunk.data(), chunk.size());
                               });
                       });
        });
    // The limit holds for a body kept in memory and for one written to a sink alike; a sink
    // is told the announced length first.
    for (const bool toSink : {false, true})
    {
        for (const char* path : {"/sized", "/chunked"})
        {
            SCOPED_TRACE(std::string(path) + (toSink ? " to a sink" : ""));
            // Made in both rounds but attached in one; left alone it stays empty, so the checks
            // below need no branch.
            auto limitedSink = std::make_shared<RecordingSink>();
            auto limited = WebRequest::Get(large.Url(path));
            limited.SetMaxResponseBytes(5000);
            if (toSink)
            {
                limited.SetBodySink(limitedSink);
            }
            limited.Start();
            RunUntilDone(limited);
            EXPECT_EQ(limited.Result(), WebRequestResult::DataProcessingError);
            EXPECT_EQ(limited.Error(), "Response exceeds the size limit");
            EXPECT_TRUE(limited.IsResponseTooLarge());
            // An upper bound and not an exact count, as the sized answer can be turned down by its
            // announced length before a body byte is kept.
            EXPECT_LE(limited.DownloadedBytes(), 5000u);
            EXPECT_LE(limitedSink->received.size(), 5000u);

            auto exactSink = std::make_shared<RecordingSink>();
            auto exact = WebRequest::Get(large.Url(path));
            // A limit equal to the body's length must let all 100000 bytes through.
            exact.SetMaxResponseBytes(Size);
            if (toSink)
            {
                exact.SetBodySink(exactSink);
            }
            exact.Start();
            RunUntilDone(exact);
            EXPECT_EQ(exact.Result(), WebRequestResult::Success);
            EXPECT_EQ(exact.DownloadedBytes(), Size);
            EXPECT_FALSE(exact.IsResponseTooLarge());
            EXPECT_EQ(exactSink->received.size(), toSink ? Size : 0u);
            // Only /sized announces a length, so only there is the sink told one. For the chunked
            // answer, or without a sink attached, reserved keeps its initial 0.
            EXPECT_EQ(exactSink->reserved, toSink && std::string(path) == "/sized" ? Size : 0u);
        }
    }
}
