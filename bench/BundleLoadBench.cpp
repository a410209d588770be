// Loading 1,000 assets from a ciphered bundle through a packaged source (the cipher stream read
// block by block by libzip, reference counts, object creation), against reading the same
// entries' bytes from the plain zip with libzip directly, in the same run. Prints the ratio
// (goal: at most 1.3).

#include "delivery/Build/ContentBuilder.h"
#include "delivery/Bundle/StreamingBundle.h"
#include "delivery/tests/support/TestContexts.h"

#include "engine/Assets/TextAsset.h"
#include "engine/Files/Paths.h"

#include "bench/support/RatioMain.h"

#include <fmt/format.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace
{
constexpr int AssetCount = 1000;

// Builds the ciphered bundle and its plain twin once, from the same assets, so both benchmarks
// read equal content.
struct Fixture
{
    Fixture()
    {
        // The process id keeps simultaneous runs apart; the removal below clears what an earlier
        // process with the same id left.
        folder = std::filesystem::temp_directory_path() /
                 ("tessel-bundle-load-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        auto source = folder / "src" / "Streaming";
        std::filesystem::create_directories(source / "Json");
        nlohmann::json assets = nlohmann::json::array();
        for (int i = 0; i < AssetCount; ++i)
        {
            auto path = fmt::format("Json/asset_{:04}", i);
            std::ofstream file(source / (path + ".json"));
            for (int line = 0; line < 40; ++line)
            {
                // The product stays within int: at most 999 * 39 * 7919 = 308,532,159.
                file << fmt::format("{{\"asset\": {}, \"line\": {}, \"value\": \"{}\"}}\n", i, line,
                                    i * line * 7919);
            }
            // Kept without ".json": the manifest and LoadAsset both use this form, such as
            // "Json/asset_0007".
            paths.push_back(path);
            assets.push_back(path);
        }
        nlohmann::json bundles = nlohmann::json::array({{{"name", "assets"}, {"assets", assets}}});
        // The temporary stream closes at the end of this statement, so the manifest is fully
        // written before Build runs.
        std::ofstream(source / "bundles.json")
            << nlohmann::json{{"kind", "packaged"}, {"bundles", bundles}}.dump();
        Courier::ContentBuilder({folder / "src", folder / "out", "1"}, context->crypt).Build();
        Engine::Paths::SetPackagePath(folder / "out" / "package");
        bundle = std::make_unique<Courier::StreamingBundle>(context);
        bundle->Setup();

        // The same archive deciphered: the plain zip the reference reads.
        std::ifstream in(folder / "out" / "package" / "Streaming" / "assets", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // Deciphers in place with the same crypt object that was given to the builder; a different
        // key would leave no readable zip.
        context->crypt->Decrypt(bytes, 0, bytes.size(), 0);
        plainZip = folder / "plain.zip";
        std::ofstream(plainZip, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~Fixture()
    {
        // Members are destroyed only after this body, so without the reset the bundle would
        // outlive the folder it was set up from.
        bundle.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::filesystem::path plainZip;
    std::vector<std::string> paths;
    // Declared before bundle, and so initialized before the constructor body uses it.
    std::shared_ptr<TestStreamingContext> context = std::make_shared<TestStreamingContext>();
    std::unique_ptr<Courier::StreamingBundle> bundle;
};

// Built on the first call and kept until exit. Both benchmarks call it before their timed loop, so
// the set-up is not measured, even though the library may call a benchmark function several times
// to settle its iteration count.
Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_LoadFromCipheredBundle(benchmark::State& state)
{
    auto& f = Shared();
    for (auto _ : state)
    {
        for (const auto& path : f.paths)
        {
            benchmark::DoNotOptimize(f.bundle->LoadAsset<Engine::TextAsset>(path));
        }
        // Unloads inside the timed loop, so its cost counts and the next iteration doesn't start
        // with this one's assets still held.
        f.bundle->UnLoadAllAsset();
    }
    state.SetItemsProcessed(state.iterations() * AssetCount);
}

// Opens the archive anew in each iteration, whereas the bundle's Setup ran once in the fixture.
// Entries are read by index, with no name lookup.
void BM_ReadPlainZip(benchmark::State& state)
{
    auto& f = Shared();
    for (auto _ : state)
    {
        int error = 0;
        zip_t* archive = zip_open(f.plainZip.c_str(), ZIP_RDONLY, &error);
        auto entries = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < entries; ++i)
        {
            zip_stat_t stat;
            zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
            // stat.size is the uncompressed size, so one zip_fread can take the whole entry.
            std::vector<std::uint8_t> bytes(stat.size);
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            zip_fread(file, bytes.data(), bytes.size());
            zip_fclose(file);
            benchmark::DoNotOptimize(bytes);
        }
        // Frees the archive without writing anything back, as nothing was changed.
        zip_discard(archive);
    }
    state.SetItemsProcessed(state.iterations() * AssetCount);
}

BENCHMARK(BM_LoadFromCipheredBundle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadPlainZip)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    // These strings must match the registered function names; rename them together.
    return Tessel::Bench::RunWithRatios(argc, argv, {{"BM_LoadFromCipheredBundle", "BM_ReadPlainZip"}});
}
