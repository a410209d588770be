// A store update from version 1 to version 2 killed (SIGKILL) at random instants: after each
// kill every source loads one whole version, byte for byte the server's files of version 1 or
// of version 2, and the next update leaves the store identical to version 2. Version 2 moves an
// asset to a new bundle that depends on a changed one and resizes two others, so a store that
// mixed the versions would show. TESSEL_KILL_TEST_KILLS sets the number of kills (default 30).

#include "services/tests/integration/DevServerContent.h"

#include "services/Resource/BundleCryptable.h"
#include "services/Resource/ResourceContexts.h"

#include "delivery/Build/ContentBuilder.h"
#include "delivery/Bundle/RemoteBundle.h"
#include "delivery/tests/support/TestContexts.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Paths.h"
#include "engine/Scenes/Object.h"
#include "engine/tests/support/ProcessRun.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

namespace
{
using Files = std::map<std::filesystem::path, std::string>;

Files ReadFiles(const std::filesystem::path& root)
{
    Files files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_regular_file())
        {
            std::ifstream in(it->path(), std::ios::binary);
            files[std::filesystem::relative(it->path(), root)] = {std::istreambuf_iterator<char>(in),
                                                                  std::istreambuf_iterator<char>()};
        }
    }
    return files;
}

// Versions 1 and 2 of the two downloaded sources, each beside a copy of the sample master data,
// as content folders of the development server.
struct TwoVersions
{
    TwoVersions()
    {
        static int count = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("tessel-kill-versions-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::remove_all(folder);
        for (int version : {1, 2})
        {
            auto content = Version(version);
            std::filesystem::create_directories(content);
            std::filesystem::copy(DevServerContent::BuiltContent() / "master", content / "master",
                                  std::filesystem::copy_options::recursive);
            auto sources = folder / ("src" + std::to_string(version));
            Write(sources / "AssetBundle", version, true);
            Write(sources / "RemoteRawBundle", version, false);
            Courier::ContentBuilder({sources, content, "1"}, std::make_shared<Tessel::BundleCryptable>())
                .Build();
        }
    }
    ~TwoVersions() { std::filesystem::remove_all(folder); }

    std::filesystem::path Version(int version) const { return folder / ("v" + std::to_string(version)); }

    static void Write(const std::filesystem::path& source, int version, bool crypted)
    {
        nlohmann::json bundles = nlohmann::json::array();
        auto bundle = [&](const std::string& name, std::vector<std::string> assets,
                          std::vector<std::string> dependencies = {})
        {
            for (const auto& asset : assets)
            {
                // A resized asset is longer in version 2.
                bool resized = version == 2 && (asset == "Json/f0" || asset == "Json/f1");
                std::filesystem::create_directories((source / asset).parent_path());
                std::ofstream(source / (asset + ".txt"))
                    << asset << std::string(resized ? 40000 : 20000, 'x');
            }
            bundles.push_back({{"name", name}, {"assets", assets}, {"dependencies", dependencies}});
        };
        auto prefix = crypted ? std::string("Json/") : std::string("Json/raw_");
        bundle(crypted ? "a" : "ra",
               version == 1 ? std::vector{prefix + "a", prefix + "moved"} : std::vector{prefix + "a"});
        bundle(crypted ? "b" : "rb",
               version == 1 ? std::vector{prefix + "b"} : std::vector{prefix + "b", prefix + "b2"});
        if (version == 2)
        {
            bundle(crypted ? "c" : "rc", {prefix + "moved"}, {crypted ? "b" : "rb"});
        }
        for (int i = 0; i < 6; ++i)
        {
            bundle((crypted ? "f/" : "rf/") + std::to_string(i),
                   {(crypted ? "Json/f" : "Json/raw_f") + std::to_string(i)});
        }
        std::filesystem::create_directories(source);
        std::ofstream(source / "bundles.json")
            << nlohmann::json{{"kind", "remote"}, {"crypted", crypted}, {"bundles", bundles}}.dump();
    }

    std::filesystem::path folder;
};

// Every 5 ms answer is late by 5 ms, so an update takes long enough to be killed midway.
class ContentUpdateKillTest : public TwoVersions, public DevServerContent
{
protected:
    ContentUpdateKillTest()
        : DevServerContent({"--fault-seed", "7", "--fault-delay-rate", "1", "--fault-delay-ms", "5"},
                           Version(2))
    {
        // The data folder holds the synchronised master data and version 1 of both sources,
        // installed by tessel from a server of version 1.
        ServerProcess first(
            {"--port", "0", "--state", (temp.path / "state1.db").string(), "--content", Version(1).string()});
        int firstPort = first.ReadPort();
        std::ofstream(temp.path / "settings1.json")
            << "{\"delivery\": {\"cdnBaseUrl\": \"http://127.0.0.1:" << firstPort << "\"}}";
        auto command = Command({"content", "update"});
        command[4] = (temp.path / "settings1.json").string();
        auto installed = Tessel::Testing::RunProcess(command, "", temp.path);
        if (installed.exitCode != 0)
        {
            throw std::runtime_error("installing version 1 failed: " + installed.err);
        }
        first.Stop(SIGTERM);
        // Version 1 is kept with the master data, while the player data forgets it was installed,
        // so every update from this state finds a difference.
        std::filesystem::copy(DataDir(), temp.path / "store1",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::copy_symlinks);
        if (Run({"content", "delete"}).exitCode != 0)
        {
            throw std::runtime_error("content delete failed");
        }
        std::filesystem::copy(DataDir(), temp.path / "snapshot", std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::directory_iterator(temp.path / "store1"))
        {
            auto name = entry.path().filename().string();
            if (name.starts_with(Tessel::ResourceContexts::AssetBundleAlias) ||
                name.starts_with(Tessel::ResourceContexts::RemoteRawBundleAlias))
            {
                std::filesystem::copy(entry.path(), temp.path / "snapshot" / name,
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::copy_symlinks);
            }
        }
    }

    void RestoreVersion1() const
    {
        std::filesystem::remove_all(DataDir());
        std::filesystem::copy(temp.path / "snapshot", DataDir(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::copy_symlinks);
    }

    // The version the source's store holds byte for byte (0 for none), after checking that it
    // sets up and loads every asset of its catalog.
    int LoadedVersion(const std::string& alias, bool crypted, int kill)
    {
        auto store = ReadFiles(StoreRoot(alias));
        int version = 0;
        for (int v : {1, 2})
        {
            version = store == ReadFiles(Version(v) / "resources/prd/1/android" / alias) ? v : version;
        }
        EXPECT_NE(version, 0) << "kill " << kill << ": " << alias << " holds neither version whole";
        Engine::FrameLoop loop;
        Engine::Paths::SetPersistentDataPath(DataDir());
        auto context = std::make_shared<TestRemoteContext>(alias, crypted, "http://127.0.0.1:1/unused");
        context->crypt = std::make_shared<Tessel::BundleCryptable>();
        auto source = std::make_shared<Courier::RemoteBundle>(context);
        source->Setup();
        EXPECT_TRUE(source->IsSetup()) << "kill " << kill << ": " << alias;
        auto catalog = store.find("ContentCatalog");
        if (!source->IsSetup() || catalog == store.end())
        {
            return version;
        }
        std::vector<std::uint8_t> bytes(catalog->second.begin(), catalog->second.end());
        auto parsed =
            Courier::ContentCatalog::FromJson(Courier::ContentCatalog::Decipher(bytes, *context->crypt));
        for (const auto& header : parsed.ContentHeaders())
        {
            EXPECT_TRUE(source->LoadAsset(header.AssetPath(), Engine::TypeId::Of<Engine::Object>()))
                << "kill " << kill << ": " << alias << " lacks " << header.AssetPath();
            source->UnLoadAsset(header.AssetPath());
        }
        source->Shutdown();
        return version;
    }
};
} // namespace

TEST_F(ContentUpdateKillTest, AKilledUpdateLeavesEachSourceOneWholeVersion)
{
    const char* setting = std::getenv("TESSEL_KILL_TEST_KILLS");
    const int kills = setting ? std::atoi(setting) : 30;
    std::mt19937 random(20270103);
    int midway = 0;
    for (int kill = 0; kill < kills; ++kill)
    {
        RestoreVersion1();
        auto command = Command({"content", "update"}, true);
        ServerProcess update(command.front(), {command.begin() + 1, command.end()});
        // Kill after a random number of progress lines (0 to 24: from before the first file to
        // after the last).
        int lines = static_cast<int>(random() % 25);
        for (int line = 0; line < lines && !update.ReadLine().empty(); ++line)
        {
        }
        int exitCode = update.Stop(SIGKILL);

        auto versions = LoadedVersion(Tessel::ResourceContexts::AssetBundleAlias, true, kill) * 10 +
                        LoadedVersion(Tessel::ResourceContexts::RemoteRawBundleAlias, false, kill);
        midway += exitCode == 128 + SIGKILL && versions != 22 ? 1 : 0;

        auto again = Run({"content", "update"});
        ASSERT_EQ(again.exitCode, 0) << "kill " << kill << ": " << again.err;
        ExpectStoreEqualsServer(Tessel::ResourceContexts::AssetBundleAlias);
        ExpectStoreEqualsServer(Tessel::ResourceContexts::RemoteRawBundleAlias);
    }
    EXPECT_GE(midway, kills / 4) << "too few kills struck while the update ran";
}

// Killed just before each rename of the update in turn (the catalog written into each new
// version, each switch), until an update runs without meeting the chosen rename.
TEST_F(ContentUpdateKillTest, AKillJustBeforeEveryRenameLeavesEachSourceOneWholeVersion)
{
    for (int rename = 1; rename < 20; ++rename)
    {
        RestoreVersion1();
        auto command = Command({"content", "update"});
        command.insert(command.begin(), {"LD_PRELOAD=" TESSEL_KILL_BEFORE_RENAME_LIBRARY,
                                         "TESSEL_KILL_BEFORE_RENAME=" + std::to_string(rename)});
        command.insert(command.begin(), "/usr/bin/env");
        auto result = Tessel::Testing::RunProcess(command, "", temp.path);
        LoadedVersion(Tessel::ResourceContexts::AssetBundleAlias, true, rename);
        LoadedVersion(Tessel::ResourceContexts::RemoteRawBundleAlias, false, rename);
        auto again = Run({"content", "update"});
        ASSERT_EQ(again.exitCode, 0) << "rename " << rename << ": " << again.err;
        ExpectStoreEqualsServer(Tessel::ResourceContexts::AssetBundleAlias);
        ExpectStoreEqualsServer(Tessel::ResourceContexts::RemoteRawBundleAlias);
        if (result.exitCode == 0)
        {
            EXPECT_GE(rename, 5) << "each source's catalog and switch are renames";
            return;
        }
        EXPECT_TRUE(result.err.empty()) << "rename " << rename << ": killed, not failed: " << result.err;
    }
    ADD_FAILURE() << "the update never ran to its end";
}

// The development server drops connections and answers 500 now and then: each update that fails
// says why in one line and leaves each source with one whole version (the sources install on
// their own); repeated updates end at version 2.
TEST_F(ContentUpdateKillTest, AFaultyDevelopmentServerLeavesEachSourceOneWholeVersion)
{
    ServerProcess faulty({"--port", "0", "--state", (temp.path / "state-faulty.db").string(), "--content",
                          Version(2).string(), "--fault-seed", "11", "--fault-500-rate", "0.04",
                          "--fault-drop-rate", "0.04"});
    int faultyPort = faulty.ReadPort();
    std::ofstream(temp.path / "settings-faulty.json")
        << "{\"delivery\": {\"cdnBaseUrl\": \"http://127.0.0.1:" << faultyPort << "\"}}";
    auto command = Command({"content", "update"});
    command[4] = (temp.path / "settings-faulty.json").string();
    RestoreVersion1();
    int failures = 0;
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        auto result = Tessel::Testing::RunProcess(command, "", temp.path);
        if (result.exitCode == 0)
        {
            break;
        }
        ++failures;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        auto versions = LoadedVersion(Tessel::ResourceContexts::AssetBundleAlias, true, attempt) * 10 +
                        LoadedVersion(Tessel::ResourceContexts::RemoteRawBundleAlias, false, attempt);
        EXPECT_TRUE(versions == 11 || versions == 12 || versions == 21) << versions;
    }
    EXPECT_GT(failures, 0) << "the faults struck";
    ExpectStoreEqualsServer(Tessel::ResourceContexts::AssetBundleAlias);
    ExpectStoreEqualsServer(Tessel::ResourceContexts::RemoteRawBundleAlias);
}

// Ctrl-C ends the download the way an application quit does, with the cancel message, and
// leaves version 1 installed.
TEST_F(ContentUpdateKillTest, AnInterruptCancelsTheDownloadAndKeepsThePreviousVersion)
{
    RestoreVersion1();
    auto command = Command({"content", "update"}, true);
    ServerProcess update(command.front(), {command.begin() + 1, command.end()});
    ASSERT_FALSE(update.ReadLine().empty());
    EXPECT_EQ(update.Stop(SIGINT), 130);
    EXPECT_NE(update.ErrorOutput().find("Cancel DownloadRemoteBundle because OnApplicationPause or Quit"),
              std::string::npos);
    EXPECT_EQ(LoadedVersion(Tessel::ResourceContexts::AssetBundleAlias, true, 0), 1);
    ASSERT_EQ(Run({"content", "update"}).exitCode, 0);
    ExpectStoreEqualsServer(Tessel::ResourceContexts::AssetBundleAlias);
}
