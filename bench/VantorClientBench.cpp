// 2,000 profile fetches through the game-server client (facade, retry wrapper, decorator
// chain, logging, validation, web requests pumped by the frame loop) against the development
// server over loopback, and the same encrypted forms posted by a bare libcurl loop, in the
// same run.

#include "bench/support/RatioMain.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Log/ProcessLogger.h"
#include "engine/Tasks/RunningTask.h"
#include "server_client/Domain/Encryptor.h"
#include "server_client/Domain/StringExtension.h"
#include "server_client/Infrastructure/FormUrlEncoding.h"
#include "server_client/VantorClient.h"
#include "server_client/VantorSettings.h"

#include <curl/curl.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace
{
using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;
using ZQ::Vantor::Infrastructure::FormUrlEncoding;

constexpr int Calls = 2000;

// One development server for the whole run, with its state in a fresh folder.
class DevServer
{
public:
    static DevServer& Instance()
    {
        static DevServer server;
        return server;
    }
    const std::string& BaseUrl() const { return _baseUrl; }

    ~DevServer()
    {
        _process->Stop(SIGTERM);
        std::filesystem::remove_all(_folder);
    }

private:
    DevServer()
    {
        char folder[] = "/tmp/tessel-bench-XXXXXX";
        if (!mkdtemp(folder))
        {
            throw std::runtime_error("no temporary folder");
        }
        _folder = folder;
        _process = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--port", "0", "--state", (_folder / "state.db").string()});
        const int port = _process->ReadPort();
        if (port <= 0)
        {
            throw std::runtime_error("tessel-devserver did not start: " + _process->ErrorOutput());
        }
        _baseUrl = "http://127.0.0.1:" + std::to_string(port);
    }

    std::filesystem::path _folder;
    std::unique_ptr<ServerProcess> _process;
    std::string _baseUrl;
};

VantorClientConfig Config()
{
    // Frames are driven as fast as they go, so the time-out is a day of frame time.
    return VantorClientConfig(3, 1000, DevServer::Instance().BaseUrl(), std::chrono::hours(24),
                              std::make_shared<Engine::ProcessLogger>(), 16,
                              VantorSettings::BuiltInServerKey(), 2);
}

template <typename T> T Await(Engine::FrameLoop& loop, Engine::Task<T> task)
{
    auto running = Engine::StartTask(std::move(task));
    loop.RunUntil([&] { return running.IsDone(); }, 1'000'000'000);
    return running.Result();
}

void BM_VantorClientFetch(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Await(loop, VantorClient::Setup(Config(), "", ""));
    for (auto _ : state)
    {
        for (int i = 0; i < Calls; ++i)
        {
            benchmark::DoNotOptimize(
                Await(loop, VantorClient::FetchUserInformation(FetchUserInformationRequest(i))));
        }
    }
    state.counters["calls"] = Calls;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// One POST on a kept-alive connection; the answer's body.
std::string Post(CURL* curl, const std::string& url, const Infrastructure::StringDictionary& fields)
{
    std::string body;
    const auto form = FormUrlEncoding::Encode(fields);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(curl) != CURLE_OK)
    {
        throw std::runtime_error("request failed");
    }
    return body;
}

// The least any client of the protocol does per call: encrypt the user id, post the form,
// parse the answer and decrypt the renewed token for the next call.
void BM_BareCurlFetch(benchmark::State& state)
{
    Engine::FrameLoop loop;
    const auto account = Await(loop, VantorClient::Setup(Config(), "", ""));
    const Encryptor encryptor(16, VantorSettings::BuiltInServerKey());
    const auto base = DevServer::Instance().BaseUrl();

    CURL* curl = curl_easy_init();
    // The same transfer options as the engine's web requests: loopback without proxy, and
    // compressed answers accepted.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    const auto login =
        nlohmann::json::parse(Post(curl, base + "/api/lgn",
                                   {{"Content-Type", "application/json"},
                                    {"td", encryptor.Encrypt(account.UserId())},
                                    {"lgtn", StringExtension::UrlEncode(account.LoginToken())}}));
    auto token = encryptor.Decrypt(login.at("_tn").get<std::string>());
    for (auto _ : state)
    {
        for (int i = 0; i < Calls; ++i)
        {
            const auto answer = nlohmann::json::parse(Post(curl, base + "/api/gtu",
                                                           {{"Content-Type", "application/json"},
                                                            {"tn", token},
                                                            {"td", encryptor.Encrypt(account.UserId())},
                                                            {"sgi", std::to_string(i)}}));
            token = encryptor.Decrypt(answer.at("_tn").get<std::string>());
        }
    }
    curl_easy_cleanup(curl);
    state.counters["calls"] = Calls;
}

// The server's work dominates each call and the machine is shared, so the ratio is taken of
// the medians of several runs of 2,000 calls.
BENCHMARK(BM_VantorClientFetch)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareCurlFetch)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv)
{
    return Tessel::Bench::RunWithRatios(argc, argv, {{"BM_VantorClientFetch", "BM_BareCurlFetch"}});
}
