// A put and a get of a 4 MiB database file as a user runs them: `tessel storage put` and
// `tessel storage get` (the game's storage client, identity-pool credentials from the
// development server, SigV4 by curl's signer, frames driven by the real-time driver) against
// `curl --aws-sigv4` uploading and downloading the same file, against s3rver over loopback.
// Each side starts one cold process per request, writes the object it gets into a file, and
// computes the upload's SHA-256 inside the timer: ours in its process, curl's side in the
// benchmark just before it starts curl (curl does not hash a file it uploads). The runs of the
// two sides are interleaved in many short repetitions, so that a burst of other load spreads
// over both and the medians hold.

#include "bench/support/ColdProcess.h"
#include "bench/support/RatioMain.h"
#include "delivery/tests/support/S3rverPeer.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include <openssl/evp.h>

#include <csignal>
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
const std::string EmptySha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
// The identity the development server hands out by default, which s3rver accepts.
const std::string AccessKey = "S3RVER";

// The peers, the file and the settings, for the whole run.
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

    std::filesystem::path Path(const std::string& name) const { return _folder / name; }
    std::string ObjectUrl(const std::string& key) const
    {
        return _s3rver.Endpoint() + "/" + Bucket + "/" + key;
    }
    std::vector<std::string> Tessel(std::vector<std::string> command) const
    {
        command.insert(command.begin(),
                       {TESSEL_BINARY_DIR "/tools/tessel/tessel", "--data-dir", Path("data").string(),
                        "--settings", Path("settings.json").string(), "storage"});
        return command;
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
            "--port", "0", "--state", Path("state.db").string(), "--identity-pool-id", PoolId});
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
        std::ofstream(Path("Master.db"), std::ios::binary) << bytes;
        std::ofstream(Path("settings.json"))
            << "{\"storage\": {\"s3Endpoint\": \"" << _s3rver.Endpoint()
            << "\", \"pathStyle\": true, \"identityEndpoint\": \"http://127.0.0.1:" << port
            << "/identity\", \"identityPoolId\": \"" << PoolId << "\", \"bucket\": \"" << Bucket << "\"}}";
    }

    std::filesystem::path _folder;
    std::unique_ptr<ServerProcess> _devserver;
    S3rverPeer _s3rver{{Bucket}};
};

void BM_TesselStoragePutGet(benchmark::State& state)
{
    auto& peers = Peers::Instance();
    Tessel::Bench::ColdProcess runs(state);
    const auto put = peers.Tessel({"put", "ours.db", peers.Path("Master.db").string()});
    const auto get = peers.Tessel({"get", "ours.db", peers.Path("ours-got.db").string()});
    for (auto _ : state)
    {
        if (!runs.Run(put) || !runs.Run(get) ||
            std::filesystem::file_size(peers.Path("ours-got.db")) != FileBytes)
        {
            state.SkipWithError("tessel storage failed");
            break;
        }
    }
}

std::string Sha256Hex(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> block(64 * 1024);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestInit_ex(context, EVP_sha256(), nullptr);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
    {
        EVP_DigestUpdate(context, block.data(), static_cast<std::size_t>(in.gcount()));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, digest, &length);
    EVP_MD_CTX_free(context);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 0xF];
    }
    return hex;
}

// The same requests as curl makes them from the command line: signed by its own signer with the
// same credentials and headers, the body's SHA-256 in its header as S3 needs.
std::vector<std::string> Curl(const std::string& digest, std::vector<std::string> transfer)
{
    std::vector<std::string> command{"curl",         "--silent",
                                     "--show-error", "--fail",
                                     "--aws-sigv4",  "aws:amz:ap-northeast-1:s3",
                                     "--user",       AccessKey + ":" + AccessKey,
                                     "-H",           "x-amz-security-token: bench",
                                     "-H",           "x-amz-content-sha256: " + digest};
    command.insert(command.end(), transfer.begin(), transfer.end());
    return command;
}

void BM_CurlSigV4PutGet(benchmark::State& state)
{
    auto& peers = Peers::Instance();
    Tessel::Bench::ColdProcess runs(state);
    const auto file = peers.Path("Master.db");
    const auto url = peers.ObjectUrl("curl.db");
    const auto get = Curl(EmptySha256, {"-o", peers.Path("curl-got.db").string(), url});
    for (auto _ : state)
    {
        const auto put =
            Curl(Sha256Hex(file), {"-H", "x-amz-acl: private", "-H", "Content-Type: application/octet-stream",
                                   "-T", file.string(), "-o", "/dev/null", url});
        if (!runs.Run(put) || !runs.Run(get) ||
            std::filesystem::file_size(peers.Path("curl-got.db")) != FileBytes)
        {
            state.SkipWithError("curl failed");
            break;
        }
    }
}

BENCHMARK(BM_TesselStoragePutGet)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->Repetitions(25)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CurlSigV4PutGet)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->Repetitions(25)
    ->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv)
{
    return Tessel::Bench::RunInterleavedWithRatios(argc, argv,
                                                   {{"BM_TesselStoragePutGet", "BM_CurlSigV4PutGet"}});
}
