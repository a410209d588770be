// Faults of a content server met by an update of a store that holds an older version: each
// fails the update with one line naming the source and the file, and leaves the installed
// version byte for byte as it was and loading; the next good update installs the new one. The
// faults come from a server written apart from our classes (faulty_content_server.py).

#include "delivery/Bundle/RemoteBundle.h"
#include "delivery/CourierException.h"
#include "delivery/tests/support/ContentFixture.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include "engine/Assets/TextAsset.h"
#include "engine/Tasks/RunningTask.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <set>

using namespace Courier;

namespace
{
using Files = std::map<std::filesystem::path, std::vector<std::uint8_t>>;

// Keeps one RemoteBundle and its context for the whole test and points the context at one server
// after another, so each update meets the store that the previous one left.
class StoreFaultsTest : public ContentFixture
{
protected:
    // Version 1: "Json/moved" in bundle "a"; version 2 moves it to "c" (a new bundle that
    // depends on "b") and changes "b".
    void BuildVersion(int version)
    {
        // Source appends, so without this the second version would hold "AssetBundle" twice.
        sources.clear();
        auto& source = Source("AssetBundle", "remote");
        if (version == 1)
        {
            // Version 2 adds "Json/b2" to "b", which is what gives that bundle new bytes and makes
            // it a file the update has to fetch.
            source.Bundle("a", {"Json/a", "Json/moved"}).Bundle("b", {"Json/b"});
        }
        else
        {
            source.Bundle("a", {"Json/a"})
                .Bundle("b", {"Json/b", "Json/b2"})
                .Bundle("c", {"Json/moved"}, {"b"});
        }
        // Replaces the built output in place: a server already running on Out() offers the new
        // version from then on.
        Build();
    }

    // The installed files by path below the store's root. Server uses the same kind of key, so the
    // two maps can be compared directly, and a missing, extra or changed file makes them unequal.
    Files Store() const
    {
        Files files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(StoreRoot("AssetBundle")))
        {
            if (entry.is_regular_file())
            {
                files[std::filesystem::relative(entry.path(), StoreRoot("AssetBundle"))] =
                    ReadFile(entry.path());
            }
        }
        return files;
    }

    Files Server() const
    {
        Files files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(ServerRoot("AssetBundle")))
        {
            if (entry.is_regular_file())
            {
                files[std::filesystem::relative(entry.path(), ServerRoot("AssetBundle"))] =
                    ReadFile(entry.path());
            }
        }
        return files;
    }

    // Runs the difference and its update in real time; the update's error, empty on success.
    std::string Update(const std::string& remoteURI)
    {
        // The bundle holds this same context, so the address is changed before the fetch starts.
        context->remoteURI = remoteURI;
        auto fetch = Engine::StartTask(bundle->FetchUpdateDifference({}));
        Engine::RealTimeDriver(loop).Run([&] { return !fetch.IsDone(); });
        if (fetch.Error())
        {
            // An error while finding the difference ends the update here, before UpdateStore is
            // called, so the caller sees errors of both stages in the same way.
            return Engine::DescribeException(fetch.Error());
        }
        // Set by the error handler as well as on completion, as otherwise a failed update would
        // keep the loop below running for ever. The handlers refer to these locals, so the method
        // must not return before one of them has run.
        bool done = false;
        std::string error;
        auto subscription = bundle->UpdateStore(fetch.Result())
                                .Subscribe([](const AssetBundleUpdateProgress&) {},
                                           [&](std::exception_ptr e)
                                           {
                                               error = Engine::DescribeException(e);
                                               done = true;
                                           },
                                           [&] { done = true; });
        Engine::RealTimeDriver(loop).Run([&] { return !done; });
        return error;
    }

    // The fixture's builder writes an asset's own path as its text, so "Json/moved" must read as
    // that. "Json/b2" exists only in version 2, and its absence shows that nothing of the new
    // version has become visible. The shutdown at the end leaves the bundle ready for the next
    // case's update and setup.
    void ExpectLoadsVersion1()
    {
        bundle->Setup();
        ASSERT_TRUE(bundle->IsSetup());
        EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("Json/moved")->Text(), "Json/moved");
        EXPECT_FALSE(bundle->HasAsset("Json/b2"));
        bundle->Shutdown();
    }

    // Declared before bundle, whose initialiser uses it.
    std::shared_ptr<TestRemoteContext> context = std::make_shared<TestRemoteContext>("AssetBundle", true, "");
    std::shared_ptr<RemoteBundle> bundle = std::make_shared<RemoteBundle>(context);
};
} // namespace

TEST_F(StoreFaultsTest, AFaultyAnswerFailsTheUpdateAndKeepsThePreviousVersion)
{
    BuildVersion(1);
    ContentServer good(Out());
    auto uri = good.Url("resources/prd/1/android/AssetBundle");
    // Installs version 1 from a good server as the state that each fault must leave alone.
    ASSERT_EQ(Update(uri), "");
    auto version1 = Store();
    BuildVersion(2);
    // Read after version 2 is built, because the expected messages quote the new size of "b".
    auto sizeOfB = std::filesystem::file_size(ServerRoot("AssetBundle") / "b");
    // Kept short because three of the cases wait for it to run out. It is set after the first good
    // update and also holds for the last one.
    context->stallTimeout = 0.3;

    struct Case
    {
        // A path below the source and the fault to show there, in the form the server script takes
        // after --fault.
        std::string fault;
        std::string error; // {uri} is the faulty server's source folder
    };
    // The texts are filled in two steps. Where sizes are known already, fmt::format puts them in
    // now, and the doubled braces in {{uri}} come out as {uri} for the loop to fill. A cut answer
    // carries half of the file, so a "b" of 1001 bytes would be reported as 500 bytes against
    // 1001.
    std::vector<Case> cases{
        {"/b=wrong",
         "Courier update of source AssetBundle failed: bundle \"b\" from {uri}/b does not match the "
         "catalog's hash"},
        {"/b=cut",
         fmt::format("Courier update of source AssetBundle failed: bundle \"b\" from {{uri}}/b has {} "
                     "bytes, the catalog says {}",
                     sizeOfB / 2, sizeOfB)},
        {"/b=longer",
         fmt::format("Courier update of source AssetBundle failed: bundle \"b\" from {{uri}}/b has "
                     "more than {} bytes, the catalog says {}",
                     sizeOfB, sizeOfB)},
        {"/b=stall-head", "Courier fail Get Request in RemoteBundle uri: {uri}/b, error : Request timeout"},
        {"/b=stall-body", "Courier fail Get Request in RemoteBundle uri: {uri}/b, error : Request timeout"},
        {"/Manifest=error500", "Courier fail Get Request in RemoteBundle uri: {uri}/Manifest, error : "
                               "HTTP/1.0 500 Internal Server Error"},
        {"/Manifest=cut",
         "Courier update of source AssetBundle failed: manifest \"Manifest\" from {uri}/Manifest "
         "does not open: "},
        {"/ContentCatalog=stall-body",
         "Courier fail Get Request in RemoteBundle uri: {uri}/ContentCatalog, error : Request timeout"},
    };
    for (const auto& c : cases)
    {
        // Each case gets its own server on its own port, so the address in the expected message is
        // known only inside the loop.
        ServerProcess faulty("/usr/bin/python3",
                             {TESSEL_SOURCE_DIR "/delivery/tests/support/faulty_content_server.py",
                              Out().string(), "--fault", c.fault});
        int port = faulty.ReadPort();
        ASSERT_GT(port, 0);
        auto faultyUri = fmt::format("http://127.0.0.1:{}/resources/prd/1/android/AssetBundle", port);
        auto error = Update(faultyUri);
        auto expected = fmt::format(fmt::runtime(c.error), fmt::arg("uri", faultyUri));
        // Only the start is compared, because some messages, such as the one for a manifest that
        // does not open, go on with details that are not fixed here.
        EXPECT_EQ(error.substr(0, expected.size()), expected) << c.fault;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Also guards the next case, which again has to start from version 1.
        EXPECT_EQ(Store(), version1) << c.fault << ": the installed version is untouched";
        ExpectLoadsVersion1();
        faulty.Stop(SIGTERM);
    }

    // The first server still runs and serves the same folder, which now holds version 2.
    ASSERT_EQ(Update(uri), "");
    EXPECT_EQ(Store(), Server()) << "the next good update installs version 2 whole";
    bundle->Setup();
    EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("Json/moved")->Text(), "Json/moved");
    EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("Json/b2")->Text(), "Json/b2");
    bundle->Shutdown();
    // The distance from a folder's first entry to the end iterator is its number of entries, so
    // exactly one version may remain beside the store.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(StoreRoot("AssetBundle").string() + ".versions"),
                      std::filesystem::directory_iterator()),
        1)
        << "the previous version is removed after the switch";
}
