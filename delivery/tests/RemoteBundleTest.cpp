/*
 * Runs a RemoteBundle against a local content server and checks what it downloads, reports and
 * leaves in the store. Serve publishes content, Difference compares the served catalog with the
 * stored one, and Update follows the stream from UpdateStore to its end. Fetches and updates
 * advance only while the frame loop runs, so the helpers pump it until the task or stream has
 * ended. Setup reads what an update has installed, so tests that load assets call it after the
 * update and before LoadAsset.
 */
#include "delivery/Bundle/RemoteBundle.h"
#include "delivery/CourierException.h"
#include "delivery/Store/BundleStore.h"
#include "delivery/Store/StoreFile.h"
#include "delivery/tests/support/ContentFixture.h"

#include "engine/Assets/TextAsset.h"
#include "engine/Tasks/RunningTask.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Courier;

namespace
{
using Progress = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// What one subscription to an update stream saw.
struct Recorded
{
    // Pairs of (steps completed, steps in the whole update) in order of arrival.
    Progress values;
    std::string error;
    bool completed = false;
    Engine::Disposable subscription;
    // A failure is recognised by its text, so this relies on errors carrying a non-empty message.
    bool Done() const { return completed || !error.empty(); }
};

// The server starts with the first Serve call and the remote address is empty until then, so a
// test calls Serve before it asks for a difference.
class RemoteBundleTest : public ContentFixture
{
protected:
    // A remote source "AssetBundle" of the given bundles, one asset each ("Json/<name>"), built and served.
    void Serve(const std::vector<std::string>& bundles, const std::string& prefix = "")
    {
        // Each call replaces the published content instead of adding to it, so a second Serve acts
        // as a new version on the same server.
        sources.clear();
        auto& source = Source("AssetBundle", "remote");
        for (const auto& name : bundles)
        {
            // The tests expect an asset's text to equal its path, so a prefix changes a bundle's
            // content but not its name: Serve({"a"}, "v2/") gives bundle a the asset Json/v2/a.
            source.Bundle(name, {"Json/" + prefix + name});
        }
        Build();
        // The server is created once and kept, so its request counts add up over all Serve calls
        // of a test.
        if (!server)
        {
            server = std::make_unique<ContentServer>(Out());
            // The bundle was built from this same context before the server had an address, so the
            // address is filled in afterwards.
            context->remoteURI = server->Url("resources/prd/1/android/AssetBundle");
        }
    }

    BundleAssetDifference Difference(RemoteBundle& source)
    {
        // Result rethrows the exception of a failed fetch, so a refused catalog surfaces here in
        // the calling test.
        auto fetch = Engine::StartTask(source.FetchUpdateDifference({}));
        EXPECT_TRUE(loop.RunUntil([&] { return fetch.IsDone(); }, FrameLimit));
        return fetch.Result();
    }

    std::shared_ptr<Recorded> Subscribe(const Engine::Observable<AssetBundleUpdateProgress>& stream)
    {
        // The callbacks share ownership of the record, so an event that arrives after the caller
        // has dropped it still has a place to write.
        auto recorded = std::make_shared<Recorded>();
        recorded->subscription = stream.Subscribe(
            [recorded](const AssetBundleUpdateProgress& p)
            { recorded->values.emplace_back(p.CompleteUpdateAssetIndex(), p.UpdateAssetCount()); },
            [recorded](std::exception_ptr error)
            {
                // An exception_ptr gives no access to its exception; rethrowing it is the way to
                // reach the text.
                try
                {
                    std::rethrow_exception(error);
                }
                catch (const std::exception& e)
                {
                    recorded->error = e.what();
                }
            },
            [recorded] { recorded->completed = true; });
        return recorded;
    }

    // Returns after a failure as well as after completion, so callers must look at completed or
    // error themselves.
    std::shared_ptr<Recorded> Update(const Engine::Observable<AssetBundleUpdateProgress>& stream)
    {
        auto recorded = Subscribe(stream);
        EXPECT_TRUE(loop.RunUntil([&] { return recorded->Done(); }, FrameLimit));
        return recorded;
    }

    // Walks the server's tree, so it proves that each served file is in the store with the same
    // bytes; extra files in the store go unnoticed.
    void ExpectStoreEqualsServer(const std::string& alias = "AssetBundle")
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(ServerRoot(alias)))
        {
            if (entry.is_regular_file())
            {
                // The relative path keeps subfolders, as bundle names may contain them: n2/bundle0
                // is compared with n2/bundle0 in the store.
                auto relative = std::filesystem::relative(entry.path(), ServerRoot(alias));
                EXPECT_EQ(ReadFile(StoreRoot(alias) / relative), ReadFile(entry.path())) << relative;
            }
        }
    }

    // Limits a wait by frames, so a download that never ends fails an expectation instead of
    // hanging the run.
    static constexpr int FrameLimit = 2000000;
    // Must stay declared before bundle, whose initialiser uses it: members are initialised in
    // declaration order.
    std::shared_ptr<TestRemoteContext> context = std::make_shared<TestRemoteContext>("AssetBundle", true, "");
    std::shared_ptr<RemoteBundle> bundle = std::make_shared<RemoteBundle>(context);
    std::unique_ptr<ContentServer> server;
};
} // namespace

TEST_F(RemoteBundleTest, ANeverDownloadedSourceSkipsSetupAndWantsEverything)
{
    Serve({"a", "b"});
    bundle->Setup();
    EXPECT_TRUE(log->Contains(
        Engine::LogType::Log,
        "Courier skip RemoteBundle Setup, ContentCatalog download yet. bundle alias :AssetBundle / "
        "catalog path : " +
            (StoreRoot("AssetBundle") / "ContentCatalog").string()));
    // Without a catalog the two calls differ: asking for an asset answers false, loading it
    // throws.
    EXPECT_FALSE(bundle->HasAsset("Json/a"));
    EXPECT_THROW(bundle->LoadAsset("Json/a", Engine::TypeId::Of<Engine::TextAsset>()), CourierException);
    auto diff = Difference(*bundle);
    EXPECT_EQ(diff.DifferenceBundleNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(diff.SourceBundle(), bundle);
}

TEST_F(RemoteBundleTest, NoVersionDifferenceTouchesNeitherNetworkNorFiles)
{
    Serve({"a"});
    // The version flag alone decides. The store is still empty here, so a comparison of catalogs
    // would have listed bundle a.
    context->version->hasDifference = false;
    auto diff = Difference(*bundle);
    EXPECT_FALSE(diff.HasDifference());
    EXPECT_TRUE(diff.DifferenceBundleNames().empty());
    EXPECT_EQ(server->TotalRequests(), 0);
}

// The n bundles and the manifest are downloaded three at a time for the whole update; each
// verified bundle reports (k, n + 2), then the manifest and the installed version.
TEST_F(RemoteBundleTest, KeepsThreeDownloadsInFlightAndReportsEveryFile)
{
    // Bundle count and the expected peak of simultaneous downloads. The manifest is a download
    // too: one bundle makes 1 + 1 = 2 transfers, two make 3, and five would make 6 but are held to
    // 3.
    for (auto [count, parallel] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {5, 3}})
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
        {
            names.push_back(fmt::format("n{}/bundle{}", count, i));
        }
        Serve(names);
        // Empties the store so that every round downloads all its bundles; in the first round
        // there is nothing to delete yet.
        bundle->DeleteBundle();
        auto diff = Difference(*bundle);
        // Comes after the difference has been fetched, so that the lone catalog request is not
        // among the gathered ones.
        server->GatherInFlight(parallel);
        auto recorded = Update(bundle->UpdateStore(diff));
        ASSERT_TRUE(recorded->completed) << recorded->error;
        Progress expected;
        // Two steps come on top of the bundles: five bundles must give (1, 7) to (7, 7), in order
        // and without gaps, whichever download ends first.
        auto total = static_cast<std::uint32_t>(count + 2);
        for (std::uint32_t k = 1; k <= total; ++k)
        {
            expected.emplace_back(k, total);
        }
        EXPECT_EQ(recorded->values, expected) << count << " names";
        EXPECT_EQ(server->MaxInFlight(), parallel) << count << " names";
        ExpectStoreEqualsServer();
        bundle->Setup();
        EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("Json/" + names.back())->Text(),
                  "Json/" + names.back());
        // Releases the loaded version before the next round deletes and replaces the store.
        bundle->Shutdown();
    }
}

TEST_F(RemoteBundleTest, AnUpdateWithoutChangedBundlesFetchesManifestAndCatalogAgain)
{
    Serve({"a"});
    ASSERT_TRUE(Update(bundle->UpdateStore(Difference(*bundle)))->completed);
    auto diff = Difference(*bundle);
    EXPECT_FALSE(diff.HasDifference());
    auto recorded = Update(bundle->UpdateStore(diff));
    // No changed bundle leaves only the two closing steps, manifest and installed version: 0 + 2 =
    // 2.
    EXPECT_EQ(recorded->values, (Progress{{1, 2}, {2, 2}}));
    // Counted over both updates, so each of them fetched the manifest once.
    EXPECT_EQ(server->Requests("/Manifest"), 2);
    EXPECT_EQ(server->Requests("/ContentCatalog"), 2)
        << "two differences; each update installs the catalog its difference was computed from";
}

TEST_F(RemoteBundleTest, AnAggregatedUpdateCountsAcrossSources)
{
    Serve({"a", "b", "c"});
    // Used only at the end of the test, for a source object that is not handed to the store.
    auto rawContext = std::make_shared<TestRemoteContext>("AssetBundle", true, context->remoteURI);
    // Stored under its own alias but downloading from the same address, so both sources are
    // compared with the same server catalog.
    auto second = std::make_shared<TestRemoteContext>("Raw", false, context->remoteURI);
    auto other = std::make_shared<RemoteBundle>(second);
    // The second source already holds the server's catalog: no changed bundles.
    std::filesystem::create_directories(StoreRoot("Raw"));
    std::filesystem::copy_file(ServerRoot("AssetBundle") / "ContentCatalog",
                               StoreRoot("Raw") / "ContentCatalog");
    BundleStore store({bundle, other});
    auto fetch = Engine::StartTask(store.FetchUpdateDifference({}));
    ASSERT_TRUE(loop.RunUntil([&] { return fetch.IsDone(); }, FrameLimit));
    auto aggregate = fetch.Result();
    // The first source adds 3 bundles + 2 closing steps, the second 0 + 2, which makes 7.
    ASSERT_EQ(aggregate.DifferenceCount(), 7);
    auto recorded = Update(store.UpdateStore(aggregate));
    ASSERT_TRUE(recorded->completed) << recorded->error;
    Progress expected;
    for (std::uint32_t k = 1; k <= 7; ++k)
    {
        expected.emplace_back(k, 7);
    }
    EXPECT_EQ(recorded->values, expected);

    // The alias equals that of a source in the store, but the object is a different one, so the
    // store logs an error and returns an empty stream.
    EXPECT_FALSE(store.UpdateStore(BundleAssetDifference(std::make_shared<RemoteBundle>(rawContext))));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Courier store update error,sourceBundle is null."));
}

TEST_F(RemoteBundleTest, DisposingMidDownloadLeavesThePreviousManifestAndCatalog)
{
    Serve({"a", "b"});
    ASSERT_TRUE(Update(bundle->UpdateStore(Difference(*bundle)))->completed);
    auto manifest = ReadFile(StoreRoot("AssetBundle") / "Manifest");
    auto catalog = ReadFile(StoreRoot("AssetBundle") / "ContentCatalog");

    // The new prefix changes the content of a and b as well, so the second update has to request
    // b, the bundle held below.
    Serve({"a", "b", "c"}, "v2/");
    // The hold has to be in place before the update starts; otherwise b could be finished before
    // the subscription is disposed.
    server->Hold("/b");
    auto recorded = Subscribe(bundle->UpdateStore(Difference(*bundle)));
    ASSERT_TRUE(loop.RunUntil([&] { return server->HeldRequests() > 0; }, FrameLimit));
    recorded->subscription.Dispose();
    // Released only after the disposal, so the answer reaches a cancelled update. The frames that
    // follow give any work still running the time to touch the store before it is compared.
    server->Release();
    loop.RunFrames(50);
    EXPECT_FALSE(recorded->completed);
    EXPECT_EQ(ReadFile(StoreRoot("AssetBundle") / "Manifest"), manifest);
    EXPECT_EQ(ReadFile(StoreRoot("AssetBundle") / "ContentCatalog"), catalog);
    // The update works from the catalog its difference already fetched, so each Difference call
    // accounts for one request.
    EXPECT_EQ(server->Requests("/ContentCatalog"), 2) << "only the two differences fetch it";
}

TEST_F(RemoteBundleTest, AFailedDownloadEndsTheStreamAndTheNextDifferenceRepeatsIt)
{
    Serve({"a", "b"});
    ASSERT_TRUE(Update(bundle->UpdateStore(Difference(*bundle)))->completed);
    Serve({"a", "b"}, "v2/");
    server->Fail("/b");
    auto recorded = Update(bundle->UpdateStore(Difference(*bundle)));
    EXPECT_FALSE(recorded->completed);
    EXPECT_EQ(recorded->error, "Courier fail Get Request in RemoteBundle uri: " + context->remoteURI +
                                   "/b, error : HTTP/1.1 404 Not Found");
    // The address appears twice in this line because the log entry appends the whole exception
    // text, which already begins with the same words.
    EXPECT_TRUE(log->Contains(Engine::LogType::Error,
                              "Courier fail Get Request in RemoteBundle uri: " + context->remoteURI +
                                  "/b, error : " + recorded->error));
    // The failed update did not install the new catalog, so b still differs from the server's
    // version and is offered again.
    auto again = Difference(*bundle);
    EXPECT_NE(std::find(again.DifferenceBundleNames().begin(), again.DifferenceBundleNames().end(), "b"),
              again.DifferenceBundleNames().end());
    bundle->Setup();
    EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("Json/b")->Text(), "Json/b")
        << "the previous content still loads";
}

// A server catalog that cannot be installed is refused whole before anything is written, with
// one line naming the source, the address and the fault; the installed version still loads.
// Names from a catalog decide file paths: none leads outside the source's folder.
TEST_F(RemoteBundleTest, RefusesCatalogsThatCannotBeInstalledAndKeepsThePreviousVersion)
{
    Serve({"a"});
    ASSERT_TRUE(Update(bundle->UpdateStore(Difference(*bundle)))->completed);
    // As long as a SHA-256 in hex, so it passes the check of the form although it matches no real
    // bundle.
    const std::string hash(64, 'a');
    // Builds a well-formed entry; the cases below spoil it by its name, by a missing key or by a
    // short hash.
    auto bundleJson = [&](const std::string& name)
    {
        return nlohmann::json{{"_assetBundleName", name},
                              {"_hash", hash},
                              {"_size", 1},
                              {"_isStreamedSceneAssetBundle", false}};
    };
    auto asset = [](const std::string& path, const std::string& name) {
        return nlohmann::json{{"_assetPath", path}, {"_assetBundleName", name}};
    };
    auto catalog = [](nlohmann::json contents, nlohmann::json bundles) {
        return nlohmann::json{{"_contentHeaders", contents}, {"_assetBundleHeaders", bundles}}.dump();
    };
    auto noHash = bundleJson("b");
    noHash.erase("_hash");
    auto noSize = bundleJson("b");
    noSize.erase("_size");
    auto shortHash = bundleJson("b");
    shortHash["_hash"] = "h";
    struct Case
    {
        std::string text;
        std::string reason;
    };
    // The reason is the part of the message that must name the fault. Bundle d next to d/e is
    // refused because d would have to be a file and a folder at once. The NUL name gives its
    // length, 3 + 1 + 3 = 7, because a string built from the bare literal would end at the NUL.
    std::vector<Case> cases{
        {catalog({asset("Json/a", "a")}, {bundleJson("a"), bundleJson("a")}), "bundle \"a\" is listed twice"},
        {catalog({asset("Json/a", "a"), asset("Json/a", "b")}, {bundleJson("a"), bundleJson("b")}),
         "asset path \"Json/a\" is listed twice"},
        {catalog({}, {bundleJson("ContentCatalog")}),
         "bundle \"ContentCatalog\" has the name of the source's catalog or manifest"},
        {catalog({}, {bundleJson("Manifest")}),
         "bundle \"Manifest\" has the name of the source's catalog or manifest"},
        {catalog({}, {bundleJson("d"), bundleJson("d/e")}),
         "bundle \"d\" is also the folder of another bundle"},
        {catalog({asset("Json/x", "nowhere")}, {bundleJson("a")}),
         "asset path \"Json/x\" names a bundle the catalog does not list"},
        {catalog({}, {shortHash}), "bundle \"b\" has no SHA-256 hash"},
        {catalog({}, {noHash}), "key '_hash' not found"},
        {catalog({}, {noSize}), "key '_size' not found"},
        {catalog({}, {bundleJson("../evil")}),
         "Courier invalid bundle name \"../evil\": it climbs out of the source's folder"},
        {catalog({}, {bundleJson("/etc/evil")}), "Courier invalid bundle name \"/etc/evil\": it is absolute"},
        {catalog({}, {bundleJson("sub\\evil")}),
         "Courier invalid bundle name \"sub\\\\evil\": it holds a backslash"},
        {catalog({}, {bundleJson(std::string("nul\0cut", 7))}),
         "Courier invalid bundle name \"nul\\0cut\": it holds a NUL"},
        {catalog({}, {bundleJson("line\nbreak")}),
         "Courier invalid bundle name \"line\\nbreak\": it holds a control character"},
        {"{\"_contentHeaders\": [\n", "parse error"},
    };
    auto before = ReadFile(StoreRoot("AssetBundle") / "ContentCatalog");
    for (const auto& c : cases)
    {
        std::vector<std::uint8_t> file(c.text.begin(), c.text.end());
        // The catalog is stored encrypted, so the faulty text goes through the cipher too;
        // otherwise a case would fail on unreadable content instead of on its own fault.
        ByteXorCipher().Encrypt(file, 0, file.size(), 0);
        StoreFile::WriteAtomically(ServerRoot("AssetBundle") / "ContentCatalog", file);
        auto fetch = Engine::StartTask(bundle->FetchUpdateDifference({}));
        ASSERT_TRUE(loop.RunUntil([&] { return fetch.IsDone(); }, FrameLimit));
        try
        {
            fetch.Result();
            // Reached only if the catalog was accepted.
            ADD_FAILURE() << c.reason;
        }
        catch (const CourierException& e)
        {
            std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so the result
            // 0 means that the message begins with this text.
            EXPECT_EQ(message.rfind("Courier catalog of source AssetBundle (uri:" + context->remoteURI +
                                        "/ContentCatalog) is refused: ",
                                    0),
                      0u)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            // Holds even where the name or the JSON text contains a line break, so the message
            // must escape it.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        EXPECT_EQ(ReadFile(StoreRoot("AssetBundle") / "ContentCatalog"), before) << c.reason;
        EXPECT_FALSE(std::filesystem::exists(temp.path / "evil")) << c.reason;
        bundle->Setup();
        EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("Json/a")->Text(), "Json/a") << c.reason;
        // Without this the next case might find the asset still loaded instead of reading the
        // store again.
        bundle->Shutdown();
    }
}

// A store whose catalog does not validate (written by an older build, or damaged) counts as not
// downloaded; its difference is the whole server catalog and the update installs it.
TEST_F(RemoteBundleTest, AStoreWithAnInvalidCatalogIsInstalledAgainWhole)
{
    Serve({"a", "b"});
    ASSERT_TRUE(Update(bundle->UpdateStore(Difference(*bundle)))->completed);
    const std::string hash(64, 'a');
    ByteXorCipher crypt;
    // A catalog object accepts bundle a twice and writes it out; the duplicate is noticed when the
    // file is read.
    StoreFile::WriteAtomically(
        StoreRoot("AssetBundle") / "ContentCatalog",
        ContentCatalog({}, {{"a", hash, 1, false}, {"a", hash, 1, false}}).ToFile(crypt));
    bundle->Setup();
    EXPECT_FALSE(bundle->IsDownloadedBundle());
    EXPECT_FALSE(bundle->HasAsset("Json/a"));
    auto diff = Difference(*bundle);
    // The files of a and b are still in the store, yet both are listed, because without a valid
    // catalog nothing there counts as installed.
    EXPECT_EQ(diff.DifferenceBundleNames(), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(Update(bundle->UpdateStore(diff))->completed);
    ExpectStoreEqualsServer();
    bundle->Setup();
    EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("Json/b")->Text(), "Json/b");
}

// A store written before versions were kept is a plain folder: the update swaps it for the
// link in one exchange, and keeps none of its files unchecked (a damaged one is downloaded).
TEST_F(RemoteBundleTest, APlainFolderStoreIsReplacedByTheNewVersion)
{
    Serve({"a", "b"});
    // The recursive copy creates the target folder itself but not its missing parents.
    std::filesystem::create_directories(StoreRoot("AssetBundle").parent_path());
    std::filesystem::copy(ServerRoot("AssetBundle"), StoreRoot("AssetBundle"),
                          std::filesystem::copy_options::recursive);
    // Opening for reading and writing keeps the file from being truncated: only the first byte
    // changes and the size stays the same, so a comparison of sizes would miss the damage.
    std::ofstream(StoreRoot("AssetBundle") / "a", std::ios::binary | std::ios::in | std::ios::out) << "X";
    // Only c is new, and the catalog entries of a and b stay as they were. The request for a can
    // therefore come only from checking the kept file itself.
    Serve({"a", "b", "c"});
    ASSERT_TRUE(Update(bundle->UpdateStore(Difference(*bundle)))->completed);
    EXPECT_TRUE(std::filesystem::is_symlink(StoreRoot("AssetBundle")));
    ExpectStoreEqualsServer();
    EXPECT_EQ(server->Requests("/a"), 1) << "the damaged kept bundle is downloaded";
    EXPECT_EQ(server->Requests("/b"), 0) << "the whole kept bundle is linked";
}

TEST_F(RemoteBundleTest, DeleteRemovesTheSourceFolderAndToleratesItsAbsence)
{
    Serve({"a"});
    BundleStore store({bundle});
    // Nothing has been stored yet, so this call shows that a missing folder is tolerated.
    store.DeleteStoredCache();
    ASSERT_TRUE(Update(bundle->UpdateStore(Difference(*bundle)))->completed);
    std::filesystem::create_directories(StoreRoot("AssetBundle").string() + ".versions/7");
    std::ofstream(StoreRoot("AssetBundle").string() + ".versions/7/a") << "left by a killed update";
    // This update has no changed bundles, which shows that leftovers are cleared even when only
    // manifest and catalog are fetched.
    ASSERT_TRUE(Update(bundle->UpdateStore(Difference(*bundle)))->completed);
    EXPECT_FALSE(std::filesystem::exists(StoreRoot("AssetBundle").string() + ".versions/7"))
        << "an update clears leftovers";
    store.DeleteStoredCache();
    EXPECT_FALSE(std::filesystem::exists(StoreRoot("AssetBundle")));
    // The versions folder lies beside the source's path, not under it, so deletion has to remove
    // both.
    EXPECT_FALSE(std::filesystem::exists(StoreRoot("AssetBundle").string() + ".versions"));
}
