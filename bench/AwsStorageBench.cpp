// Putting and getting a 4 MiB database file through AwsClient (identity-pool credentials from
// the development server, SigV4 by curl's signer, web requests pumped by the frame loop)
// against s3rver over loopback, and the same signed PUT and GET made by the curl command line
// (`curl --aws-sigv4`, with the body's SHA-256 computed for its header as a valid request
// needs), in the same run.

#include "bench/support/RatioMain.h"
#include "delivery/tests/support/S3rverPeer.h"
#include "engine/tests/support/ProcessRun.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include "delivery/Storage/AwsClient.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Files/Settings.h"
#include "engine/Tasks/RunningTask.h"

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

template <typename T> T Await(Engine::FrameLoop& loop, Engine::Task<T> task)
{
    auto running = Engine::StartTask(std::move(task));
    loop.RunUntil([&] { return running.IsDone(); }, 2'000'000'000);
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

std::string FileSha256(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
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

void BM_CurlSigV4PutGet(benchmark::State& state)
{
    auto& peers = Peers::Instance();
    const std::vector<std::string> signing{
        "curl",   "-sf",           "--aws-sigv4", "aws:amz:ap-northeast-1:s3",
        "--user", "S3RVER:S3RVER", "-H",          "x-amz-security-token: bench"};
    for (auto _ : state)
    {
        auto put = signing;
        put.insert(put.end(), {"-H", "x-amz-content-sha256: " + FileSha256(peers.File()), "-T",
                               peers.File().string(), peers.ObjectUrl("curl.db")});
        auto get = signing;
        get.insert(get.end(),
                   {"-H",
                    "x-amz-content-sha256: e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
                    "-o", (peers.Folder() / "download.db").string(), peers.ObjectUrl("curl.db")});
        if (Tessel::Testing::RunProcess(put, "", peers.Folder()).exitCode != 0 ||
            Tessel::Testing::RunProcess(get, "", peers.Folder()).exitCode != 0 ||
            std::filesystem::file_size(peers.Folder() / "download.db") != FileBytes)
        {
            state.SkipWithError("curl failed");
        }
    }
}

BENCHMARK(BM_AwsClientPutGet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(3);
BENCHMARK(BM_CurlSigV4PutGet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(3);
} // namespace

int main(int argc, char** argv)
{
    return Tessel::Bench::RunWithRatios(argc, argv, {{"BM_AwsClientPutGet", "BM_CurlSigV4PutGet"}});
}
