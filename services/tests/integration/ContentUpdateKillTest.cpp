#include "services/tests/integration/DevServerContent.h"

#include "services/Resource/BundleCryptable.h"
#include "services/Resource/ResourceContexts.h"

#include "delivery/Bundle/RemoteBundle.h"
#include "delivery/tests/support/TestContexts.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Paths.h"
#include "engine/Scenes/Object.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <random>

namespace
{
// Every 10 ms answer is late by 10 ms, so an update takes long enough to be killed midway.
class ContentUpdateKillTest : public DevServerContent
{
protected:
    ContentUpdateKillTest()
        : DevServerContent({"--fault-seed", "7", "--fault-delay-rate", "1", "--fault-delay-ms", "10"})
    {
    }

    // Reads the source from the store as the game would. A source without catalog is not
    // downloaded; one with a catalog must set up and load every asset it lists. Returns whether
    // the source is downloaded.
    bool ExpectLoadableOrNotDownloaded(const std::string& alias, bool crypted, int kill)
    {
        Engine::FrameLoop loop;
        Engine::Paths::SetPersistentDataPath(DataDir());
        auto context = std::make_shared<TestRemoteContext>(alias, crypted, "http://127.0.0.1:1/unused");
        context->crypt = std::make_shared<Tessel::BundleCryptable>();
        auto source = std::make_shared<Courier::RemoteBundle>(context);
        try
        {
            source->Setup();
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << "kill " << kill << ": " << alias << " does not set up: " << e.what();
            return false;
        }
        if (!source->IsDownloadedBundle())
        {
            return false;
        }
        std::ifstream file(StoreRoot(alias) / "ContentCatalog", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
        auto catalog =
            Courier::ContentCatalog::FromJson(Courier::ContentCatalog::Decipher(bytes, *context->crypt));
        for (const auto& header : catalog.ContentHeaders())
        {
            bool scene = false;
            for (const auto& bundle : catalog.AssetBundleHeaders())
            {
                scene = scene || (bundle.AssetBundleName() == header.AssetBundleName() &&
                                  bundle.IsStreamedSceneAssetBundle());
            }
            try
            {
                if (scene)
                {
                    source->LoadSceneAsset(header.AssetPath());
                }
                else
                {
                    EXPECT_TRUE(source->LoadAsset(header.AssetPath(), Engine::TypeId::Of<Engine::Object>()))
                        << "kill " << kill << ": " << alias << " lacks " << header.AssetPath();
                }
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << "kill " << kill << ": " << alias << " cannot load " << header.AssetPath()
                              << ": " << e.what();
            }
            source->UnLoadAsset(header.AssetPath());
        }
        source->Shutdown();
        return true;
    }
};
} // namespace

TEST_F(ContentUpdateKillTest, AKilledUpdateLeavesEachSourceWholeOrNotDownloaded)
{
    constexpr int Kills = 32;
    std::mt19937 random(20261230);
    int midway = 0;
    for (int kill = 0; kill < Kills; ++kill)
    {
        ASSERT_EQ(Run({"content", "delete"}).exitCode, 0);
        auto command = Command({"content", "update"}, true);
        ServerProcess update(command.front(), {command.begin() + 1, command.end()});
        // Kill after a random number of progress lines (0 to 12: from before the first file
        // to after the last).
        int lines = static_cast<int>(random() % 13);
        for (int line = 0; line < lines && !update.ReadLine().empty(); ++line)
        {
        }
        int exitCode = update.Stop(SIGKILL);

        bool whole = true;
        whole =
            ExpectLoadableOrNotDownloaded(Tessel::ResourceContexts::AssetBundleAlias, true, kill) && whole;
        whole = ExpectLoadableOrNotDownloaded(Tessel::ResourceContexts::RemoteRawBundleAlias, false, kill) &&
                whole;
        midway += exitCode == 128 + SIGKILL && !whole ? 1 : 0;

        auto again = Run({"content", "update"});
        ASSERT_EQ(again.exitCode, 0) << "kill " << kill << ": " << again.err;
        ExpectStoreEqualsServer(Tessel::ResourceContexts::AssetBundleAlias);
        ExpectStoreEqualsServer(Tessel::ResourceContexts::RemoteRawBundleAlias);
    }
    EXPECT_GE(midway, Kills / 4) << "too few kills struck while the update ran";
}

// Ctrl-C ends the download the way an application quit does, with the cancel message.
TEST_F(ContentUpdateKillTest, AnInterruptCancelsTheDownload)
{
    auto command = Command({"content", "update"}, true);
    ServerProcess update(command.front(), {command.begin() + 1, command.end()});
    ASSERT_FALSE(update.ReadLine().empty());
    EXPECT_EQ(update.Stop(SIGINT), 130);
    EXPECT_NE(update.ErrorOutput().find("Cancel DownloadRemoteBundle because OnApplicationPause or Quit"),
              std::string::npos);
    ExpectLoadableOrNotDownloaded(Tessel::ResourceContexts::AssetBundleAlias, true, 0);
    ExpectLoadableOrNotDownloaded(Tessel::ResourceContexts::RemoteRawBundleAlias, false, 0);
    ASSERT_EQ(Run({"content", "update"}).exitCode, 0);
    ExpectStoreEqualsServer(Tessel::ResourceContexts::AssetBundleAlias);
}
