// 2,000 profile fetches through the game-server client (facade, retry wrapper, decorator
// chain, logging, validation, web requests pumped by the frame loop, the frames driven by the
// real-time driver that programs use) against a loopback responder that answers every request
// at once with one prepared encrypted answer; and the same encrypted forms posted by a bare
// libcurl loop to the same responder, in the same run. Both wall time and the CPU time of the
// calling thread are compared.

#include "bench/support/RatioMain.h"
#include "server_client/tests/support/RawHttpServer.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Log/ProcessLogger.h"
#include "engine/Tasks/RunningTask.h"
#include "server_client/Domain/Encryptor.h"
#include "server_client/Infrastructure/FormUrlEncoding.h"
#include "server_client/VantorClient.h"
#include "server_client/VantorSettings.h"

#include <curl/curl.h>

#include <memory>
#include <sched.h>
#include <stdexcept>
#include <vector>

namespace
{
using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;
using ZQ::Vantor::Infrastructure::FormUrlEncoding;

constexpr int Calls = 2000;
const std::string UserId = "bench-user";

const Encryptor& Cipher()
{
    static const Encryptor cipher(16, VantorSettings::BuiltInServerKey());
    return cipher;
}

// Answers every request with the same profile, prepared once: the server's own work is as
// small as it gets, so what is measured is the client's.
RawHttpServer& Responder()
{
    static RawHttpServer responder(
        [answer = nlohmann::json{{"_td", Cipher().Encrypt(UserId)},
                                 {"_tn", Cipher().Encrypt("bench-token")},
                                 {"_cn", Cipher().Encrypt("bench-token,100")},
                                 {"_fcn", Cipher().Encrypt("bench-token,20")},
                                 {"_usid", "0123456789"},
                                 {"_ncn", Cipher().Encrypt("player")},
                                 {"_lgt", Cipher().Encrypt("2026-01-01T00:00:00Z")},
                                 {"_gst", Cipher().Encrypt("2026-01-01T00:00:00Z")}}
                      .dump()](const RawHttpServer::Request&)
        { return RawHttpServer::Reply{.close = false, .status = 200, .body = answer}; });
    return responder;
}

VantorClientConfig Config()
{
    return VantorClientConfig(3, 1000, Responder().BaseUrl(), std::chrono::seconds(10),
                              std::make_shared<Engine::ProcessLogger>(), 16,
                              VantorSettings::BuiltInServerKey(), 2);
}

// Runs the task the way a program does: frames at 60 per second that wait on the sockets.
template <typename T> T Await(Engine::FrameLoop& loop, Engine::Task<T> task)
{
    auto running = Engine::StartTask(std::move(task));
    Engine::RealTimeDriver(loop).Run([&running] { return !running.IsDone(); });
    return running.Result();
}

void BM_VantorClientFetch(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Await(loop, VantorClient::Setup(Config(), UserId, "bench-login-token"));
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

// The same work done the plainest way: encrypt the user id, post the form on a kept-alive
// connection, parse the answer and decode the profile's members (the renewed token for the
// next call).
void BM_BareCurlFetch(benchmark::State& state)
{
    CURL* curl = curl_easy_init();
    const auto url = Responder().BaseUrl() + "/api/gtu";
    // The same transfer options as the engine's web requests: loopback without proxy, and
    // compressed answers accepted.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    std::string token = "bench-token";
    for (auto _ : state)
    {
        for (int i = 0; i < Calls; ++i)
        {
            std::string body;
            const auto form = FormUrlEncoding::Encode({{"Content-Type", "application/json"},
                                                       {"tn", token},
                                                       {"td", Cipher().Encrypt(UserId)},
                                                       {"sgi", std::to_string(i)}});
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
            if (curl_easy_perform(curl) != CURLE_OK)
            {
                throw std::runtime_error("request failed");
            }
            const auto answer = nlohmann::json::parse(body);
            const auto text = [&answer](const char* key)
            { return Cipher().Decrypt(answer.at(key).get<std::string>()); };
            const auto amount = [&text](const char* key)
            {
                const auto value = text(key);
                return std::stoi(value.substr(value.rfind(',') + 1));
            };
            benchmark::DoNotOptimize(text("_td"));
            benchmark::DoNotOptimize(amount("_cn") + amount("_fcn"));
            benchmark::DoNotOptimize(answer.at("_usid").get<std::string>());
            benchmark::DoNotOptimize(text("_ncn") + text("_lgt") + text("_gst"));
            token = text("_tn");
        }
    }
    curl_easy_cleanup(curl);
    state.counters["calls"] = Calls;
}

// The machine is shared, so the ratios are taken of the medians of several runs. Other
// programs' load comes in bursts that stall whichever side runs then (its CPU time stays
// the same, its wall time grows); the runs of the two sides are therefore interleaved, so
// that a burst spreads over both instead of moving one side's median.
//
// The caller and the responder's thread run on one CPU, the first one the program may use (see
// main): on two, every request wakes the other CPU, and that wake-up took 25 to 75 µs per
// call depending on where the scheduler had put the two threads, which moved whole runs of
// either side by up to 3× and is neither side's work.
BENCHMARK(BM_VantorClientFetch)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareCurlFetch)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Pins the program to the first CPU it may use; threads started later (the responder's) inherit it.
void PinToOneCpu()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
    {
        return;
    }
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    {
        if (CPU_ISSET(cpu, &allowed))
        {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            return;
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    PinToOneCpu();
    using Tessel::Bench::Compare;
    return Tessel::Bench::RunInterleavedWithRatios(
        argc, argv,
        {{"BM_VantorClientFetch", "BM_BareCurlFetch", Compare::Time},
         {"BM_VantorClientFetch", "BM_BareCurlFetch", Compare::CpuTime}});
}
