/*
 * Moves player data between devices through the tessel program, a development server and a local
 * S3 store, and checks what happens when a step is refused or an answer is lost. A device is just
 * a data folder: one issues a migration, which uploads its database, and another redeems it with
 * the user id and migration id. The servers are shared by the suite, so each test resets the proxy
 * and settings and works in its own folder. Databases are inspected directly with sqlcipher, so
 * the checks do not depend on tessel's own reading.
 */
#include "engine/tests/support/ProcessRun.h"
#include "tools/devserver/tests/support/ServerProcess.h"

#include "delivery/tests/support/RecordingProxy.h"
#include "delivery/tests/support/S3rverPeer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <memory>

namespace
{
using Tessel::Testing::ProcessResult;
using Tessel::Testing::RunProcess;

const std::string PoolId = "ap-northeast-1:6d5c4b3a-2918-4756-a4b3-c2d1e0f9a8b7";
const std::string Bucket = "tessel-test-storage";
const std::string DatabaseKey = "migration-test-database-key";
const std::string PrefsKey = "migration-test-prefs-key";

// One development server and one s3rver (behind a recording proxy) for the suite; every
// test has its own folder with its devices' data folders.
class MigrateCommandsTest : public ::testing::Test
{
protected:
    // The proxy needs the port of the S3 store, so it is created last. The process id in the
    // folder name keeps test processes that run at the same time apart.
    static void SetUpTestSuite()
    {
        suiteFolder =
            std::filesystem::temp_directory_path() / ("migrate-commands-" + std::to_string(getpid()));
        std::filesystem::create_directories(suiteFolder);
        devserver = new ServerProcess({"--port", "0", "--state", (suiteFolder / "dev.db").string(),
                                       "--identity-pool-id", PoolId, "--credential-lifetime", "1"});
        devserverPort = devserver->ReadPort();
        s3rver = new S3rverPeer({Bucket});
        proxy = new RecordingProxy(s3rver->Port());
    }
    // The proxy goes before the store it forwards to, and the folder is removed last because the
    // development server keeps its state file there.
    static void TearDownTestSuite()
    {
        delete proxy;
        delete s3rver;
        devserver->Stop(SIGTERM);
        delete devserver;
        std::filesystem::remove_all(suiteFolder);
    }

    MigrateCommandsTest()
    {
        folder = suiteFolder / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        // The proxy is shared, so a test that cut downloads must not affect the next one.
        proxy->CutDownloads(false);
        WriteSettings({});
    }
    ~MigrateCommandsTest() override { std::filesystem::remove_all(folder); }

    // Settings of the devices, with changes merged over the defaults of the test.
    void WriteSettings(const nlohmann::json& changes)
    {
        const auto dev = "http://127.0.0.1:" + std::to_string(devserverPort);
        // Retries are off for both the game server and the storage, so a failure shows at once and
        // with its first error.
        nlohmann::json settings{{"server", {{"baseUrl", dev}, {"maxRetryCount", 0}}},
                                {"database", {{"key", DatabaseKey}}},
                                {"migration", {{"prefsKey", PrefsKey}}},
                                {"storage",
                                 {{"s3Endpoint", proxy->Endpoint()},
                                  {"pathStyle", true},
                                  {"identityEndpoint", dev + "/identity"},
                                  {"identityPoolId", PoolId},
                                  {"bucket", Bucket},
                                  {"maxRetryCount", 0}}}};
        // WriteSettings({}) arrives here as a null value. A merge patch that is not an object
        // replaces the whole document, so null would wipe the defaults. An object is merged member
        // by member: changing storage.bucket, for example, keeps the other storage values.
        if (changes.is_object())
        {
            settings.merge_patch(changes);
        }
        std::ofstream(folder / "settings.json") << settings.dump();
    }

    // The device name is the folder name of its data directory, so "A" and "B" share the settings
    // but no data.
    ProcessResult Tessel(const std::string& device, std::vector<std::string> arguments)
    {
        std::vector<std::string> command{TESSEL_BINARY_DIR "/tools/tessel/tessel", "--settings",
                                         (folder / "settings.json").string(), "--data-dir",
                                         (folder / device).string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProcess(command, "", folder);
    }

    ProcessResult Sql(const std::string& device, const std::string& statements)
    {
        return RunProcess({"sqlcipher", (folder / device / "Master.db").string()},
                          "PRAGMA key='" + DatabaseKey + "';\n" + statements + "\n", folder);
    }

    // A registered device whose database holds a marker table, padded to the given size.
    void PrepareDevice(const std::string& device, int fillerBytes)
    {
        // The setup has to come first: it creates the database that the marker table is added to
        // and the account that is later moved.
        ASSERT_EQ(Tessel(device, {"server", "setup"}).exitCode, 0);
        // The filler decides how large the database file gets. With 600000 bytes an upload is
        // accepted, while with 1000 it is refused as too small, so issuing devices get the large
        // value.
        const auto filled = Sql(device, "CREATE TABLE marker(device TEXT, filler BLOB);"
                                        "INSERT INTO marker VALUES('" +
                                            device + "', randomblob(" + std::to_string(fillerBytes) + "));");
        ASSERT_EQ(filled.exitCode, 0) << filled.err;
    }

    // Issues a migration on the device; answers (user id, migration id).
    std::pair<std::string, std::string> Issue(const std::string& device)
    {
        const auto issued = Tessel(device, {"--json", "migrate", "issue"});
        EXPECT_EQ(issued.exitCode, 0) << issued.err;
        const auto answer = nlohmann::json::parse(issued.out);
        return {answer.at("userId"), answer.at("migrationId")};
    }

    // What a device's database holds: its marker row and its account.
    std::string Contents(const std::string& device)
    {
        // The blob is identified by its length and first 16 bytes, which keeps failure messages
        // short. As the filler is random, two devices with equal sizes still differ.
        return Sql(device, "SELECT device, length(filler), hex(substr(filler, 1, 16)) FROM marker;"
                           "SELECT user_id FROM player_account;")
            .out;
    }

    std::string Bytes(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The S3 store keeps an object as a plain file below its bucket, so tests can look for an
    // upload, compare it or damage it directly.
    std::filesystem::path Uploaded(const std::string& migrationId)
    {
        return s3rver->Folder() / Bucket / "tessel/vantor/data_migration/prd" /
               (migrationId + ".db._S3rver_object");
    }

    // Shared by the whole suite: SetUpTestSuite creates the servers and TearDownTestSuite deletes
    // them. Only folder belongs to a single test.
    static inline std::filesystem::path suiteFolder;
    static inline ServerProcess* devserver = nullptr;
    static inline int devserverPort = -1;
    static inline S3rverPeer* s3rver = nullptr;
    static inline RecordingProxy* proxy = nullptr;
    std::filesystem::path folder;
};

TEST_F(MigrateCommandsTest, IssueOnOneDeviceRedeemOnAnotherMovesDataAndAccount)
{
    PrepareDevice("A", 600000);
    PrepareDevice("B", 1000);
    // This is sqlcipher's raw output including the line end, which is why a newline is added to
    // the user id compared with it further down.
    const auto accountA = Sql("A", "SELECT user_id FROM player_account;").out;
    const auto [userId, migrationId] = Issue("A");
    EXPECT_EQ(migrationId.size(), 12u);
    EXPECT_TRUE(std::filesystem::exists(Uploaded(migrationId)));
    EXPECT_EQ(Tessel("A", {"migrate", "self-check"}).out, "migration " + migrationId + ": not redeemed\n");

    // Checking does not use the migration up; the redeem that follows still succeeds.
    const auto checked = Tessel("B", {"migrate", "check", migrationId});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_TRUE(checked.out.starts_with("migration " + migrationId + ": valid, ")) << checked.out;
    const auto redeemed = Tessel("B", {"migrate", "redeem", userId, migrationId});
    ASSERT_EQ(redeemed.exitCode, 0) << redeemed.err;

    // B now holds A's rows, and its account record is A's account.
    EXPECT_EQ(Sql("B", "SELECT device, length(filler) FROM marker;").out, "A|600000\n");
    EXPECT_EQ(Sql("B", "SELECT user_id FROM player_account;").out, accountA);
    EXPECT_FALSE(std::filesystem::exists(folder / "B" / "Master.db.download"));
    // The server moved the account: B signs in as A's user, A no longer can.
    const auto signedIn = Tessel("B", {"--json", "server", "setup"});
    ASSERT_EQ(signedIn.exitCode, 0) << signedIn.err;
    EXPECT_EQ(nlohmann::json::parse(signedIn.out).at("UserId").get<std::string>() + "\n", accountA);
    // An account has one login at a time, so once B holds it the server refuses A with exit code
    // 3.
    EXPECT_EQ(Tessel("A", {"server", "setup"}).exitCode, 3);
    // A's self-check is refused its login, which tells it that its migration went elsewhere.
    const auto selfCheck = Tessel("A", {"migrate", "self-check"});
    EXPECT_EQ(selfCheck.exitCode, 0) << selfCheck.err;
    EXPECT_EQ(selfCheck.out,
              "migration " + migrationId + ": redeemed on another device; local migration data reset\n");
    EXPECT_EQ(nlohmann::json::parse(Bytes(folder / "A" / "prefs.json")).count("mpk"), 0u);
    // B's migration preferences are reset; the migration cannot be redeemed again.
    EXPECT_EQ(nlohmann::json::parse(Bytes(folder / "B" / "prefs.json")).count("mpk"), 0u);
    PrepareDevice("C", 1000);
    // A third device with an account of its own is used, so the refusal comes from the migration
    // being spent and not from the rule against redeeming on the same account.
    const auto again = Tessel("C", {"migrate", "redeem", userId, migrationId});
    EXPECT_EQ(again.exitCode, 3);
    EXPECT_EQ(again.err, "errorCode: 40002, Used Migration Data: migrateCount[1]\n");
}

TEST_F(MigrateCommandsTest, ARedeemWhoseAnswersAreAllLostIsCompletedOnTheNextAttemptOrStart)
{
    // A server of its own that applies every redeem and then drops its answer.
    const auto state = (folder / "lossy.db").string();
    const auto useServer = [this](int port)
    {
        const auto dev = "http://127.0.0.1:" + std::to_string(port);
        WriteSettings(
            {{"server", {{"baseUrl", dev}}}, {"storage", {{"identityEndpoint", dev + "/identity"}}}});
    };
    // The rate of 1 drops the answer to every call on this path, after the server has applied it.
    // The other calls work normally, so the devices can still register and issue.
    auto lossy = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--port", "0", "--state", state, "--identity-pool-id", PoolId,
                                 "--fault-path", "/api/mmg", "--fault-drop-after-rate", "1"});
    useServer(lossy->ReadPort());
    for (const auto* device : {"A", "B", "C", "D"})
    {
        // A and C issue and need the large database; B and D only receive.
        PrepareDevice(device, std::string("AC").find(device[0]) != std::string::npos ? 600000 : 1000);
    }
    const auto first = Issue("A");
    const auto second = Issue("C");
    for (const auto& [device, issued] : {std::pair{"B", first}, std::pair{"D", second}})
    {
        // The tool sees a failure although the server has moved the account. The old database must
        // stay in place and no partial download may remain.
        const auto lost = Tessel(device, {"migrate", "redeem", issued.first, issued.second});
        EXPECT_EQ(lost.exitCode, 3);
        EXPECT_TRUE(lost.err.starts_with("errorCode: 1000")) << lost.err;
        EXPECT_EQ(Sql(device, "SELECT device FROM marker;").out, std::string(device) + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder / device / "Master.db.download"));
    }
    // The redeems were applied: the devices' own logins moved with them.
    EXPECT_EQ(Tessel("B", {"server", "setup"}).exitCode, 3);
    lossy->Stop(SIGTERM);
    // The new server opens the same state file, so it still knows the applied redeems. Its port is
    // new, so the settings are written again.
    lossy = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--port", "0", "--state", state, "--identity-pool-id", PoolId});
    useServer(lossy->ReadPort());

    // B tries again, D starts again: each completes its redeem with the stored answer.
    const auto again = Tessel("B", {"migrate", "redeem", first.first, first.second});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    const auto restarted = Tessel("D", {"migrate", "self-check"});
    EXPECT_EQ(restarted.exitCode, 0) << restarted.err;
    EXPECT_EQ(restarted.out, "migrated: this data folder now holds user " + second.first + "\n");
    for (const auto& [from, to] : {std::pair{"A", "B"}, std::pair{"C", "D"}})
    {
        SCOPED_TRACE(to);
        EXPECT_EQ(Sql(to, "SELECT device FROM marker;").out, std::string(from) + "\n");
        const auto signedIn = Tessel(to, {"server", "setup"});
        EXPECT_EQ(signedIn.exitCode, 0) << signedIn.err;
        // The entry is gone once the redeem is complete, so a later start does not try to finish
        // it again.
        EXPECT_EQ(nlohmann::json::parse(Bytes(folder / to / "prefs.json")).count("mrdk"), 0u);
        const auto old = Tessel(from, {"migrate", "self-check"});
        EXPECT_TRUE(old.out.ends_with(": redeemed on another device; local migration data reset\n"))
            << old.err;
    }
    lossy->Stop(SIGTERM);
}

TEST_F(MigrateCommandsTest, RefusalsCarryTheirCodesAndLeaveTheDatabaseAsItWas)
{
    PrepareDevice("A", 600000);
    PrepareDevice("B", 1000);
    const auto [userId, migrationId] = Issue("A");
    // Taken before the refusals, so that one comparison after the loop shows that none of them
    // changed B.
    const auto before = Contents("B");
    struct Case
    {
        const char* name;
        std::string device;
        std::vector<std::string> arguments;
        std::string error;
    };
    // The cases fail at different points: the account, an id that is well formed but unknown, an
    // id with characters that are not allowed, and a user who does not own the migration. Where
    // the message carries two codes, the second one is the server's.
    const Case cases[] = {
        {"same account",
         "A",
         {"migrate", "redeem", userId, migrationId},
         "errorCode: 40001, 同一アプリ間での引き継ぎ不可\n"},
        {"unknown id",
         "B",
         {"migrate", "redeem", userId, "ZZZZZZZZZZZZ"},
         "errorCode: 25031, errorCode: 5031, no open migration with this id\n"},
        {"id outside the alphabet",
         "B",
         {"migrate", "check", "../Master"},
         "errorCode: 25032, Invalid Migration Id\n"},
        {"wrong user",
         "B",
         {"migrate", "redeem", "1234567890", migrationId},
         "errorCode: 25032, errorCode: 5032, the user sub id does not match the migration\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto result = Tessel(c.device, c.arguments);
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_EQ(result.err, c.error);
        // A refusal after the download (the wrong user) drops the download.
        EXPECT_FALSE(std::filesystem::exists(folder / "B" / "Master.db.download"));
    }
    EXPECT_EQ(Contents("B"), before);

    // Another platform's migration.
    WriteSettings({{"server", {{"platformId", 1}}}});
    PrepareDevice("D", 600000);
    const auto apple = Issue("D");
    WriteSettings({});
    const auto other = Tessel("B", {"migrate", "check", apple.second});
    EXPECT_EQ(other.err, "errorCode: 40003, Other Platform Data: platformId[1]\n");
}

TEST_F(MigrateCommandsTest, StorageFailuresLeaveTheDatabaseUntouched)
{
    PrepareDevice("A", 600000);
    PrepareDevice("B", 1000);
    const auto [userId, migrationId] = Issue("A");
    const auto before = Contents("B");
    struct Case
    {
        const char* name;
        nlohmann::json settings;
        bool cut;
        std::string errorStart;
    };
    // The storage address has no listener on port 1, the identity pool is unknown to the server,
    // and the last case keeps the normal settings and lets the proxy break the transfer.
    const Case cases[] = {
        {"storage down",
         {{"storage", {{"s3Endpoint", "http://127.0.0.1:1"}}}},
         false,
         "errorCode: 30002, Cannot connect to destination host"},
        {"identity refused",
         {{"storage", {{"identityPoolId", "ap-northeast-1:unknown"}}}},
         false,
         "errorCode: 30001, ResourceNotFoundException: IdentityPool"},
        {"download cut halfway", nlohmann::json::object(), true, "errorCode: 30002, Failed to receive data"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Settings and proxy are both set anew for each case, so nothing is carried over from the
        // one before.
        WriteSettings(c.settings);
        proxy->CutDownloads(c.cut);
        // The same migration is used in each round, which works because a redeem that fails at the
        // storage does not spend it.
        const auto result = Tessel("B", {"migrate", "redeem", userId, migrationId});
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_TRUE(result.err.starts_with(c.errorStart)) << result.err;
        EXPECT_EQ(Contents("B"), before);
        EXPECT_FALSE(std::filesystem::exists(folder / "B" / "Master.db.download"));
    }
    // A damaged upload is refused as well.
    proxy->CutDownloads(false);
    WriteSettings({});
    // Opening for both input and output keeps the existing content, so only the first 8 bytes are
    // overwritten and the object keeps its length.
    std::ofstream(Uploaded(migrationId), std::ios::binary | std::ios::in | std::ios::out)
        .write("garbage!", 8);
    const auto damaged = Tessel("B", {"migrate", "redeem", userId, migrationId});
    EXPECT_TRUE(damaged.err.starts_with("errorCode: 30002, downloaded data refused: ")) << damaged.err;
    EXPECT_EQ(Contents("B"), before);
}

TEST_F(MigrateCommandsTest, SmallUploadsAreRefusedAfterTheUploadAndASecondIssueReusesTheId)
{
    PrepareDevice("A", 1000);
    // Clearing after the setup leaves only the requests of the issue below in the recording.
    proxy->Clear();
    const auto small = Tessel("A", {"migrate", "issue"});
    EXPECT_EQ(small.exitCode, 3);
    EXPECT_TRUE(small.err.starts_with("errorCode: 30004, S3 Object Size Error: ContentLength[")) << small.err;
    const auto requests = proxy->Requests();
    // The size is checked on the stored object: the upload is a PUT, and the HEAD that follows
    // reads back the length that is then refused.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[1].method, "HEAD");

    // Growing the filler from 1000 to 600000 bytes brings the same device over the minimum size,
    // so an earlier refusal does not block a new issue.
    ASSERT_EQ(Sql("A", "UPDATE marker SET filler = randomblob(600000);").exitCode, 0);
    const auto first = Issue("A");
    const auto uploaded = Bytes(Uploaded(first.second));
    ASSERT_EQ(Sql("A", "UPDATE marker SET filler = randomblob(700000);").exitCode, 0);
    const auto second = Issue("A");
    EXPECT_EQ(second.second, first.second);
    // Compared with != inside EXPECT_TRUE so that a failure does not print two databases of more
    // than half a megabyte.
    EXPECT_TRUE(Bytes(Uploaded(second.second)) != uploaded) << "the second upload replaces the first";
    // The local copy made for the upload is removed afterwards.
    EXPECT_FALSE(std::filesystem::exists(folder / "A" / (first.second + ".db")));
}

TEST_F(MigrateCommandsTest, NoSecretReachesTheLogOrTheOutput)
{
    PrepareDevice("A", 600000);
    const auto issued = Tessel("A", {"--log", "migrate", "issue"});
    ASSERT_EQ(issued.exitCode, 0) << issued.err;
    // The log must contain the upload line; otherwise an empty log would pass the search for
    // secrets below.
    EXPECT_NE(issued.err.find("AwsAPIClient.PutObjectAsync Bucket[ " + Bucket +
                              "/tessel/vantor/data_migration/prd ]"),
              std::string::npos)
        << issued.err;
    std::set<std::string> secrets{"S3RVER", DatabaseKey, PrefsKey};
    for (const auto& request : proxy->Requests())
    {
        // The session tokens are issued while the tests run, so they are taken from the recorded
        // requests. The set drops repeated ones.
        secrets.insert(request.headers.find("x-amz-security-token")->second);
    }
    for (const auto& secret : secrets)
    {
        EXPECT_EQ(issued.err.find(secret), std::string::npos) << secret;
        EXPECT_EQ(issued.out.find(secret), std::string::npos) << secret;
        // The preferences file is searched too, as a secret must not be stored there in plain text
        // either.
        EXPECT_EQ(Bytes(folder / "A" / "prefs.json").find(secret), std::string::npos) << secret;
    }
}
} // namespace
