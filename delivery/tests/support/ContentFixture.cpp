/*
 * Builds small content trees for tests and points the engine's process-wide paths into a temporary
 * folder while a test runs. A test adds sources with Source, chains Bundle and File on what it
 * returns, then calls Build, which writes the source tree to disk and runs ContentBuilder on it
 * into Out(). The list of sources survives a build, so a test that wants a different version
 * clears it first. The destructor restores the paths that the constructor found.
 */
#include "delivery/tests/support/ContentFixture.h"

#include "delivery/Build/ContentBuilder.h"
#include "delivery/Log/LoggerInstance.h"

#include "engine/Log/ProcessLogger.h"

#include <fstream>
#include <iterator>

// The old paths are read in the initialiser list, before the body replaces them.
ContentFixture::ContentFixture()
    : _previousData(Engine::Paths::PersistentDataPath()), _previousPackage(Engine::Paths::PackagePath())
{
    Engine::Paths::SetPersistentDataPath(temp.path / "data");
    Engine::Paths::SetPackagePath(Out() / "package");
    Courier::LoggerInstance::Instance().Setup(std::make_shared<Engine::ProcessLogger>());
}

ContentFixture::~ContentFixture()
{
    Courier::LoggerInstance::Instance().Setup(nullptr);
    Engine::Paths::SetPersistentDataPath(_previousData);
    Engine::Paths::SetPackagePath(_previousPackage);
}

ContentFixture::SourceSpec& ContentFixture::SourceSpec::Bundle(const std::string& name,
                                                               const std::vector<std::string>& assets,
                                                               const std::vector<std::string>& dependencies,
                                                               const std::vector<std::string>& scenes)
{
    // The entry has the form that Build writes to bundles.json unchanged.
    bundles.push_back(
        {{"name", name}, {"assets", assets}, {"dependencies", dependencies}, {"scenes", scenes}});
    return *this;
}

ContentFixture::SourceSpec& ContentFixture::SourceSpec::File(const std::string& fileName,
                                                             std::vector<std::uint8_t> bytes)
{
    // A second call with the same name replaces the earlier bytes.
    files[fileName] = std::move(bytes);
    return *this;
}

ContentFixture::SourceSpec& ContentFixture::Source(const std::string& alias, const std::string& kind,
                                                   bool crypted)
{
    auto& source = sources.emplace_back();
    source.alias = alias;
    source.kind = kind;
    source.crypted = crypted;
    // Refers to the element inside sources, so it must not be used after the list is cleared.
    return source;
}

void ContentFixture::Build(const std::string& buildHash)
{
    auto root = temp.path / "src";
    // Both trees are removed first, so a file that only an earlier version had cannot slip into
    // this build.
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(Out());
    for (const auto& source : sources)
    {
        auto folder = root / source.alias;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "bundles.json") << nlohmann::ordered_json{
            {"kind", source.kind},
            {"crypted", source.crypted},
            {"bundles", source.bundles}}.dump();
        for (const auto& bundle : source.bundles)
        {
            for (const auto& asset : bundle["assets"])
            {
                auto path = asset.get<std::string>();
                bool given = false;
                for (const auto& [fileName, bytes] : source.files)
                {
                    // True if the file name starts with the asset's path and a dot. For "Json/a"
                    // that accepts "Json/a.bin" but not "Json/ab.txt".
                    given = given || fileName.rfind(path + ".", 0) == 0;
                }
                if (!given)
                {
                    std::filesystem::create_directories((folder / path).parent_path());
                    // An asset without given bytes gets its own path as text, so a test can tell
                    // from the text which asset it loaded.
                    std::ofstream(folder / (path + ".txt")) << path;
                }
            }
        }
        // Given files are written even when no bundle names them.
        for (const auto& [fileName, bytes] : source.files)
        {
            std::filesystem::create_directories((folder / fileName).parent_path());
            std::ofstream(folder / fileName, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    Courier::ContentBuilder({root, Out(), buildHash}, std::make_shared<ByteXorCipher>()).Build();
}

// A file that cannot be opened gives an empty vector and no error.
std::vector<std::uint8_t> ContentFixture::ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}
