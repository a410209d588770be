// Putting and getting a 4 MiB database file through AwsClient (identity-pool credentials from
// the development server, SigV4 by curl's signer, web requests pumped by the frame loop that
// the real-time driver runs) against s3rver over loopback, and the same signed PUT and GET made
// with libcurl directly, in the same run and the same process: both sides read the file into
// memory and hash it inside the timed loop, sign with libcurl's signer and reuse their
// connection.

#include "bench/support/RatioMain.h"
#include "delivery/tests/support/S3rverPeer.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include "delivery/Storage/AwsClient.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Files/Settings.h"
#include "engine/Tasks/RunningTask.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

namespace
{
constexpr std::size_t FileBytes = 4 * 1024 * 1024;
const std::string Bucket = "tessel-bench";
const std::string PoolId = "ap-northeast-1:00000000-0000-4000-8000-000000000000";

// The peers and the file, for the whole run.
class Peers
{
public:
    static Peers& Instance()
    {
        static Peers peers;
        return peers;
    }
    ~Peers()
    {
        _devserver->Stop(SIGTERM);
        std::filesystem::remove_all(_folder);
    }

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path File() const { return _folder / "Master.db"; }
    std::string ObjectUrl(const std::string& key) const
    {
        return _s3rver.Endpoint() + "/" + Bucket + "/" + key;
    }

private:
    Peers()
    {
        char folder[] = "/tmp/tessel-storage-bench-XXXXXX";
        if (!mkdtemp(folder))
        {
            throw std::runtime_error("no temporary folder");
        }
        _folder = folder;
        _devserver = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--port", "0", "--state", (_folder / "state.db").string(), "--identity-pool-id", PoolId});
        const int port = _devserver->ReadPort();
        if (port <= 0)
        {
            throw std::runtime_error("tessel-devserver did not start: " + _devserver->ErrorOutput());
        }
        std::string bytes(FileBytes, '\0');
        std::mt19937 random(11);
        for (auto& c : bytes)
        {
            c = static_cast<char>(random());
        }
        std::ofstream(File(), std::ios::binary) << bytes;

        auto& settings = Engine::Settings::Instance();
        settings.Set("storage.s3Endpoint", _s3rver.Endpoint());
        settings.Set("storage.pathStyle", true);
        settings.Set("storage.identityEndpoint", "http://127.0.0.1:" + std::to_string(port) + "/identity");
        // Frames are driven as fast as they go, so the time-out is a day of frame time.
        Courier::AwsClient::SetUp(
            std::make_shared<Courier::AwsClientConfig>(0, 0, PoolId, std::chrono::hours(24), nullptr));
    }

    std::filesystem::path _folder;
    std::unique_ptr<ServerProcess> _devserver;
    S3rverPeer _s3rver{{Bucket}};
};

// Runs the task the way a program does: frames at 60 per second that wait on the sockets.
template <typename T> T Await(Engine::FrameLoop& loop, Engine::Task<T> task)
{
    auto running = Engine::StartTask(std::move(task));
    Engine::RealTimeDriver(loop).Run([&running] { return !running.IsDone(); });
    return running.Result();
}

void BM_AwsClientPutGet(benchmark::State& state)
{
    auto& peers = Peers::Instance();
    Engine::FrameLoop loop;
    for (auto _ : state)
    {
        Await(loop, Courier::AwsClient::PutObjectAsync(Bucket, peers.File().string(), "ours.db"));
        const auto bytes = Await(loop, Courier::AwsClient::GetObjectAsync(Bucket, "ours.db"));
        if (bytes.size() != FileBytes)
        {
            state.SkipWithError("wrong object size");
        }
    }
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

std::string Sha256Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 0xF];
    }
    return hex;
}

// One signed request by libcurl's own signer, as curl --aws-sigv4 makes it, with the body's
// SHA-256 in its header as S3 needs; false on failure.
bool Signed(CURL* curl, const std::string& url, const std::string* upload, std::string& answer)
{
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_AWS_SIGV4, "aws:amz:ap-northeast-1:s3");
    curl_easy_setopt(curl, CURLOPT_USERNAME, "S3RVER");
    curl_easy_setopt(curl, CURLOPT_PASSWORD, "S3RVER");
    curl_slist* headers = curl_slist_append(nullptr, "x-amz-security-token: bench");
    headers =
        curl_slist_append(headers, ("x-amz-content-sha256: " + Sha256Hex(upload ? *upload : "")).c_str());
    if (upload)
    {
        headers = curl_slist_append(headers, "x-amz-acl: private");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, upload->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload->size()));
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        headers = curl_slist_append(headers, "Content-Type: application/octet-stream");
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    long status = 0;
    const bool done = curl_easy_perform(curl) == CURLE_OK &&
                      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
    curl_slist_free_all(headers);
    return done;
}

// The same put and get made the plainest way, in the same process: the file read into memory,
// its SHA-256 computed and libcurl's signer signing (as our client does), one kept-alive easy
// handle.
void BM_CurlSigV4PutGet(benchmark::State& state)
{
    auto& peers = Peers::Instance();
    CURL* curl = curl_easy_init();
    for (auto _ : state)
    {
        std::ifstream in(peers.File(), std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), {}};
        std::string answer;
        std::string object;
        if (!Signed(curl, peers.ObjectUrl("curl.db"), &file, answer) ||
            !Signed(curl, peers.ObjectUrl("curl.db"), nullptr, object) || object.size() != FileBytes)
        {
            state.SkipWithError("curl failed");
        }
    }
    curl_easy_cleanup(curl);
}

// The machine is shared, so the ratio is taken of the medians of several runs.
BENCHMARK(BM_AwsClientPutGet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);
BENCHMARK(BM_CurlSigV4PutGet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    return Tessel::Bench::RunWithRatios(argc, argv, {{"BM_AwsClientPutGet", "BM_CurlSigV4PutGet"}});
}
