/*
 * Runs the master data sync against a test server and checks the requests, the database tables,
 * the caches and the log. Start opens the application on the test's data folder, and Sync then
 * fetches the version file before deciding whether the other three are due. That decision compares
 * the published version row with the game and application versions stored by the last successful
 * sync. A failed sync leaves the stored game version alone, so the next start fetches everything
 * again. The tests publish altered copies of the sample files with server.Put to steer each path.
 */
#include "data/MasterSynchronizer.h"

#include "data/MasterDataException.h"
#include "data/tests/support/MasterSyncFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <zlib.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace Tessel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::json;

namespace
{
// Used both as the name requested from the server and as the file name in the folder of packed
// samples.
const std::string VersionZip = "version.json.encrypted.zip";
const std::string OutgameZip = "outgame.json.encrypted.zip";
const std::string IngameZip = "ingame.json.encrypted.zip";
const std::string GachaZip = "gacha.json.encrypted.zip";
// Listed in the order of the requests, version file first. Comparisons with server.Requested()
// therefore check the order as well as the set.
const std::vector<std::string> AllZips{VersionZip, OutgameZip, IngameZip, GachaZip};

// Binary mode keeps the archive bytes unchanged. The result is a string because server.Put takes
// the body as one.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The gzip stream of `size` zero bytes, made by zlib: a few kilobytes on the wire.
std::string GzipOfZeros(std::size_t size)
{
    z_stream stream{};
    // 15 is the largest window size, and adding 16 makes zlib write a gzip header and trailer in
    // place of its own wrapper.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string zeros(size, '\0');
    // deflateBound gives the worst-case size for this stream, so the single deflate call with
    // Z_FINISH below can reach the end without more output space. It needs the initialised stream.
    std::string out(deflateBound(&stream, size), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts the worst-case buffer down to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// An archive of the zip format holding no entry: only the end-of-central-directory record.
const std::string EmptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');
} // namespace

// Adds helpers that publish changed master files. Each change starts from the packed sample, not
// from what the server holds, so changes do not pile up between calls.
class MasterSynchronizerTest : public Testing::MasterSyncFixture
{
protected:
    // The master file's bytes, as the publisher packs this document.
    std::string Pack(const Json& root, const std::string& entry) { return PackText(root.dump(), entry); }
    // Takes raw text, not a Json value, so that a test can also pack a document that does not
    // parse.
    std::string PackText(const std::string& text, const std::string& entry)
    {
        // One scratch file serves every call: it is overwritten and read back at once.
        const auto path = folder.Path() / "repacked.zip";
        MasterPacker(MasterFileCipher::FromSettings()).WriteFile(text, entry, path);
        return ReadFile(path);
    }

    // The sample master file of that name with its document changed.
    std::string Repack(const std::string& name, const std::function<void(Json&)>& change)
    {
        // Reads the untouched sample. PutVersion(2, 0) after PutVersion(1, 1) thus publishes the
        // flag as 0, with nothing left of the earlier call.
        const auto bytes = ReadFile(Packed() / name);
        auto root = Json::parse(DataModel::GetUnzipData(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
        change(root);
        // The entry name differs from the sample's; the size-limit case below expects to find it
        // in the error message.
        return Pack(root, "changed.json");
    }

    // Call it after server.PutFolder, which would otherwise put the sample version file back in
    // place.
    void PutVersion(int gameVersion, int everyTimeUpdate, const std::string& minVersion = "0.1.0")
    {
        server.Put(VersionZip, Repack(VersionZip,
                                      [&](Json& root)
                                      {
                                          // Elements 0 and 1 are the column types and names, so 2
                                          // is the first data row. Columns not set here keep their
                                          // sample values.
                                          auto& row = root["gameMaster"]["version_info"][2];
                                          row[1] = gameVersion;
                                          row[3] = minVersion;
                                          row[6] = everyTimeUpdate;
                                      }));
    }

    // A new start of the application with the server's current files.
    MasterSyncResult Restart()
    {
        // Start comes before the clearing, so the requests and log lines left afterwards belong to
        // the sync alone.
        Start();
        server.ClearRequested();
        log->Clear();
        return Sync();
    }
};

TEST_F(MasterSynchronizerTest, AFirstInstallFetchesEveryFileWritesEveryTableAndLoadsTheCaches)
{
    Start();
    const auto result = Sync();

    EXPECT_EQ(server.Requested(), AllZips);
    EXPECT_FALSE(result.ForceUpdate);
    EXPECT_TRUE(result.GameMasterUpdated);
    EXPECT_EQ(result.GameVersion, 1);
    EXPECT_EQ(result.Fetched, (std::vector<MasterFile>{MasterFile::Version, MasterFile::Outgame,
                                                       MasterFile::Ingame, MasterFile::Gacha}));

    // Counts rows in the database, while the checks below look at the caches; the sync has to fill
    // both.
    EXPECT_EQ(Rows<StageEntity>(), 20);
    EXPECT_EQ(Rows<Gacha::PatternEntity>(), 8);
    const auto& stages = DataModel::IngameCacheInstance().Entities<StageEntity>();
    // Guards the access to the fourth stage below.
    ASSERT_EQ(stages.size(), 20u);
    EXPECT_EQ(stages[3].JsonPath, "stage_04.json");
    EXPECT_TRUE(stages[3].IsDifficult);
    const auto& parameters = DataModel::OutgameCacheInstance().Entities<ParameterEntity>();
    EXPECT_TRUE(std::any_of(parameters.begin(), parameters.end(),
                            [](const auto& p)
                            { return p.Keyword == "chance_point_threshold" && p.Number == 100.0f; }));
    EXPECT_EQ(DataModel::GachaCacheInstance().Entities<Gacha::GachaBaseEntity>().size(), 2u);
    EXPECT_EQ(DataModel::VersionCacheInstance().Entities<VersionInfoEntity>().at(0).GameVersion, 1);

    // This stored row is what later starts compare with the published versions, so it must hold
    // both the game version and the application version after a first install.
    const auto& stored = *DataModel::PlayerCacheInstance().PlayerVersionEntity();
    EXPECT_EQ(stored.GameVersion, 1);
    EXPECT_EQ(stored.OldAppVersion, VersionService::AppVersion());

    auto messages = log->Messages();
    // One such line for each of the four files.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const auto& m) { return m.starts_with("Total bytes: "); }),
              4);
    // A first install is handled by the rule for a newer application: the message gives a risen
    // application version as the reason for updating.
    EXPECT_TRUE(log->Contains(Engine::LogType::Log,
                              "Gameマスタをアプデが必要: アプリのバージョンが上がっているため"));
    EXPECT_EQ(messages.back(), "TesselApplicationStarter complete SyncMasterData");
}

TEST_F(MasterSynchronizerTest, LaterStartsFetchTheOtherFilesOnlyWhenTheVersionsAskForIt)
{
    Start();
    Sync();

    // Describes one published state and the outcome expected of the next start. A null appVersion
    // leaves the setting as the earlier cases left it.
    struct Case
    {
        const char* name;
        int gameVersion;
        // Only 1 forces the download; the case with 2 behaves as if the flag were off.
        int everyTimeUpdate;
        const char* appVersion;
        bool fetchesAll;
        const char* rule;
    };
    // One data folder through several starts: each case starts from the one before.
    const Case cases[] = {
        {"equal versions", 1, 0, nullptr, false, "Gameマスタのアプデは必要ありません"},
        {"update flag on", 1, 1, nullptr, true, "Gameマスタのアプデが必要: Vesionマスタの更新フラグがON"},
        {"flag other than 1", 1, 2, nullptr, false, "Gameマスタのアプデは必要ありません"},
        {"newer game master", 2, 0, nullptr, true,
         "Gameマスタのアプデが必要: DL済みのGameマスタが古いため 1 => 2"},
        {"newer application", 2, 0, "0.2.0", true,
         "Gameマスタをアプデが必要: アプリのバージョンが上がっているため"},
        {"after the application update", 2, 0, "0.2.0", false, "Gameマスタのアプデは必要ありません"},
    };
    // The stored versions carry over. The first sync stores game version 1, so publishing 2 gives
    // "1 => 2" and stores 2. The next case publishes 2 again but raises the application to 0.2.0,
    // which alone makes every file due. The last case repeats both values, finds them stored and
    // fetches only the version file.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutVersion(c.gameVersion, c.everyTimeUpdate);
        if (c.appVersion)
        {
            Engine::Settings::Instance().Set("app.version", c.appVersion);
        }
        const auto result = Restart();
        // A start with nothing due still asks for the version file, since the decision depends on
        // its content.
        EXPECT_EQ(server.Requested(), c.fetchesAll ? AllZips : std::vector<std::string>{VersionZip});
        EXPECT_EQ(result.GameMasterUpdated, c.fetchesAll);
        EXPECT_EQ(result.GameVersion, c.gameVersion);
        EXPECT_TRUE(log->Contains(Engine::LogType::Log, c.rule));
        // The caches are loaded either way.
        EXPECT_EQ(DataModel::IngameCacheInstance().Entities<StageEntity>().size(), 20u);
    }
}

TEST_F(MasterSynchronizerTest, AnApplicationOlderThanTheMinimumReportsAForcedUpdateAndFetchesNothingMore)
{
    PutVersion(1, 0, "0.10.2");
    // Version parts have to be compared as numbers: 9 is less than 10, so 0.9.9 is older than
    // 0.10.2. Compared as text, "0.9.9" would sort after "0.10.2" and no update would be forced.
    Engine::Settings::Instance().Set("app.version", "0.9.9");
    Start();
    const auto result = Sync();

    EXPECT_TRUE(result.ForceUpdate);
    EXPECT_EQ(result.UpdateLink, "https://apps.example.com/tessel/android");
    EXPECT_FALSE(result.GameMasterUpdated);
    // The published game version is 1, but the result stays at 0 because the game master was never
    // brought up to it.
    EXPECT_EQ(result.GameVersion, 0);
    EXPECT_EQ(server.Requested(), std::vector<std::string>{VersionZip});
    // The version file is imported before the minimum is checked, so its table has a row while the
    // stage table is still empty.
    EXPECT_EQ(Rows<VersionInfoEntity>(), 1);
    EXPECT_EQ(Rows<StageEntity>(), 0);
    EXPECT_EQ(log->Messages(Engine::LogType::Warning),
              std::vector<std::string>{"the application 0.9.9 is older than the required 0.10.2: update from "
                                       "https://apps.example.com/tessel/android"});
    // A forced update is a normal result and not an exception, so the sync still logs its
    // completion.
    EXPECT_EQ(log->Messages().back(), "TesselApplicationStarter complete SyncMasterData");
}

TEST_F(MasterSynchronizerTest, AFailedFileFailsTheSyncLeavesItsTablesAsTheyWereAndIsFetchedAgainNextTime)
{
    Start();
    Sync();

    // The file is the one expected to fail and so the last one requested. The fault is run just
    // before the start, after the server has been given intact files.
    struct Case
    {
        const char* name;
        std::string file;
        std::function<void()> fault;
        const char* message;
    };
    // The returned function runs long after this call has ended, so it holds its own copies of the
    // name and the bytes.
    const auto put = [this](std::string file, std::string bytes)
    { return [this, file, bytes] { server.Put(file, bytes); }; };
    // Repack runs when the fault is triggered, not while the case table is being built.
    const auto repack = [this](std::string file, std::function<void(Json&)> change)
    { return [this, file, change] { server.Put(file, Repack(file, change)); }; };
    // Only the sheet's ignored element and column names stay.
    const auto keepHeader = [](Json& sheet) { sheet.erase(sheet.begin() + 2, sheet.end()); };
    const auto bytes = ReadFile(Packed() / OutgameZip);

    // Files are imported in the order version, outgame, ingame, gacha, so a fault in a later file
    // also shows that the earlier ones went through. In the invalid JSON case the text is 26
    // characters long and breaks off inside an array, hence "unexpected end at byte 26".
    const Case cases[] = {
        {"version 404", VersionZip, [this] { server.Remove(VersionZip); }, "HTTP/1.1 404 Not Found"},
        {"ingame 404", IngameZip, [this] { server.Remove(IngameZip); }, "HTTP/1.1 404 Not Found"},
        {"version time-out", VersionZip, [this] { server.Hold(VersionZip); }, "Request timeout"},
        {"gacha time-out", GachaZip, [this] { server.Hold(GachaZip); }, "Request timeout"},
        {"not a zip", VersionZip, put(VersionZip, "<html>maintenance</html>"),
         "is not a readable zip archive"},
        {"truncated zip", OutgameZip, put(OutgameZip, bytes.substr(0, bytes.size() / 2)),
         "is not a readable zip archive"},
        {"zip without entries", GachaZip, put(GachaZip, EmptyZip), "the master file holds no data"},
        {"entry over the size limit", OutgameZip,
         [this]
         {
             // The padding alone is 60,000 bytes, past the limit whatever the rest of the document
             // holds. The version file is read first under the same limit and has to fit in it, as
             // the failure is expected in the outgame file.
             Engine::Settings::Instance().Set("master.maxEntryBytes", 50'000);
             server.Put(OutgameZip,
                        Repack(OutgameZip, [](Json& root) { root["padding"] = std::string(60'000, 'p'); }));
         },
         R"(outgame.json.encrypted.zip: the master file's entry "changed.json" holds more than 50000 bytes)"},
        // Small on the wire, past the bound once decoded: refused before it is held.
        {"download over the size limit", OutgameZip,
         [this]
         {
             Engine::Settings::Instance().Set("master.maxDownloadBytes", 1'000'000);
             server.Put(OutgameZip, GzipOfZeros(64'000'000), "gzip");
         },
         "outgame.json.encrypted.zip: the download holds more than 1000000 bytes (the setting "
         "master.maxDownloadBytes)"},
        {"not JSON", IngameZip,
         [this] { server.Put(IngameZip, PackText(R"({"gameMaster": {"stage": [)", "i.json")); },
         "ingame.json.encrypted.zip: the master file is not valid JSON: unexpected end at byte 26"},
        {"no gameMaster", OutgameZip,
         repack(OutgameZip,
                [](Json& root) {
                    // A list holding one pair of a string and a value builds an object, so the
                    // tables stay intact and only their root key changes.
                    root = Json{{"game", root["gameMaster"]}};
                }),
         "root key is not found, invalid json. key : gameMaster"},
        // The tables before the failing one are written and rolled back.
        {"missing table", IngameZip,
         repack(IngameZip,
                [&](Json& root)
                {
                    // Emptying this table makes a missing rollback visible: if its import survived
                    // the failure on stage, its rows would be gone from the snapshot taken
                    // afterwards.
                    keepHeader(root["gameMaster"]["special_link"]);
                    root["gameMaster"].erase("stage");
                }),
         "key is not found. key : stage"},
        {"short sheet", GachaZip,
         repack(GachaZip,
                [&](Json& root)
                {
                    // Emptied for the same reason as special_link above, this time with the
                    // failure in the pattern table.
                    keepHeader(root["gameMaster"]["gacha_base"]);
                    // The sheet becomes an array holding one empty array. Its single element is
                    // what the message counts, where two are needed for the types and the names.
                    root["gameMaster"]["pattern"] = Json::array({Json::array()});
                }),
         "columns is invalid, should be 2 or higher. columnCount : 1."},
    };
    // Matches the game version stored by the sync above; each case publishes the next number.
    int publishedVersion = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts back whatever the previous case removed or replaced.
        server.PutFolder(Packed());
        // A newer game master, so that every file is due.
        PutVersion(++publishedVersion, 0);
        // Comes after the version file is published, because some faults replace or remove that
        // very file.
        c.fault();
        Start();
        server.ClearRequested();
        // Taken after Start, so anything the start itself writes is already part of the state to
        // compare with.
        const auto before = Snapshot();

        try
        {
            Sync();
            ADD_FAILURE() << "the sync succeeded";
        }
        catch (const MasterDataException& e)
        {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        // Ends the hold set by the time-out cases, before the same files are requested again.
        server.Release();
        // The lowered limits must be gone before the recovery sync below, which has to fetch and
        // decode all four files.
        Engine::Settings::Instance().Set("master.maxEntryBytes", nullptr);
        Engine::Settings::Instance().Set("master.maxDownloadBytes", nullptr);

        auto after = Snapshot();
        // The failing file is the last one requested: the sync stops there and does not go on to
        // the next.
        EXPECT_EQ(server.Requested().back(), c.file);
        if (c.file != VersionZip)
        {
            // The version file was written before the failing file; the stored game version
            // stays, so the next start fetches everything again.
            EXPECT_EQ(std::get<long long>(after["version_info"].at(0).at(1)), publishedVersion);
            // The version file is committed on its own, so this one table may differ. Putting the
            // old rows back lets a single comparison cover every other table.
            after["version_info"] = before.at("version_info");
        }
        EXPECT_EQ(after, before);
        // In the first case version 2 is published while 1 stays stored; each later case starts
        // from the version its predecessor recovered to.
        EXPECT_EQ(DataModel::PlayerCacheInstance().PlayerVersionEntity()->GameVersion, publishedVersion - 1);

        server.PutFolder(Packed());
        // Publishes the same number again. The stored version is still one lower, so all files are
        // due, and success raises it for the next case.
        PutVersion(publishedVersion, 0);
        const auto recovered = Restart();
        EXPECT_EQ(server.Requested(), AllZips);
        EXPECT_EQ(recovered.GameVersion, publishedVersion);
    }
}

TEST_F(MasterSynchronizerTest, AMasterTableTheUpgradeCannotFixIsRecreatedAndEveryFileFetchedAgain)
{
    Start();
    Sync();
    const auto parameters = Rows<ParameterEntity>();
    // Without rows at the outset, the equal count checked after the refetch would prove nothing.
    ASSERT_GT(parameters, 0);
    // As a build with other columns left it; and a player table likewise, which must survive.
    model.Store().Execute("DROP TABLE parameter;"
                          "CREATE TABLE parameter (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,"
                          "name TEXT NOT NULL DEFAULT '');"
                          "DROP TABLE player_helper_item;"
                          "CREATE TABLE player_helper_item (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,"
                          "item_id TEXT NOT NULL DEFAULT '');"
                          "INSERT INTO player_helper_item VALUES (1, 'kept');");

    // Cleared before Start, because the table is recreated and the warning logged during the
    // start, not during the sync.
    log->Clear();
    Start();
    // Exactly one warning is expected: the player table was altered in the same way but must not
    // be reported as recreated.
    EXPECT_EQ(log->Messages(Engine::LogType::Warning),
              std::vector<std::string>{"parameter is recreated from its description: its columns cannot be "
                                       "upgraded by adding columns, and every master file is fetched again"});
    // The recreated table is empty, so the start also resets the stored game version. That is what
    // makes the next sync treat every file as due.
    EXPECT_EQ(DataModel::PlayerCacheInstance().PlayerVersionEntity()->GameVersion,
              DataModel::UnknownGameVersion);
    server.ClearRequested();
    const auto result = Sync();
    EXPECT_EQ(server.Requested(), AllZips); // the versions alone would fetch only the version file
    EXPECT_EQ(result.GameVersion, 1);
    EXPECT_EQ(Rows<ParameterEntity>(), parameters);
    // The row inserted into the altered player table is still there.
    EXPECT_EQ(model.Store().CountRows(model.Metas().For<PlayerHelperItem>()), 1);

    // Once refetched, the next start is an ordinary one.
    EXPECT_EQ(Restart().Fetched, std::vector<MasterFile>{MasterFile::Version});
}

TEST_F(MasterSynchronizerTest, MasterTextsHoldingANulOrSqlArriveInTheCacheExactly)
{
    // The explicit length of 7 keeps the text after the NUL; without it the string would end at
    // "ng". The second text would close the literal and empty the word table if it were pasted
    // into a statement unescaped.
    const std::string texts[] = {std::string("ng\0word", 7), "'); DELETE FROM word; --"};
    server.Put(OutgameZip, Repack(OutgameZip,
                                  [&](Json& root)
                                  {
                                      auto& sheet = root["gameMaster"]["ng_word"];
                                      sheet.push_back({1, texts[0]});
                                      sheet.push_back({2, texts[1]});
                                  }));
    Start();
    Sync();
    const auto& words = DataModel::OutgameCacheInstance().Entities<NgWordEntity>();
    // The sample sheet has no rows of its own, so the two pushed here are the whole table.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].Word, texts[0]);
    EXPECT_EQ(words[1].Word, texts[1]);
    // The word table still has rows, so the DELETE arrived as text and was not run.
    EXPECT_GT(Rows<WordEntity>(), 0);
}

TEST_F(MasterSynchronizerTest, CachesBuiltFromTheImportedRowsHoldWhatAReloadReads)
{
    // Rows out of id order, nulls, a column left out and a number in a text column.
    server.Put(IngameZip, Repack(IngameZip,
                                 [](Json& root)
                                 {
                                     auto& stage = root["gameMaster"]["stage"];
                                     // Skips the type and name elements, so only data rows are
                                     // reversed and the highest id comes first.
                                     std::reverse(stage.begin() + 2, stage.end());
                                     stage[2][2] = nullptr;
                                     stage[3][5] = 12;
                                     auto& links = root["gameMaster"]["special_link"];
                                     // Drops the last column from the names, and the loop below
                                     // drops it from every row, so names and values still line up.
                                     // The type element stays longer.
                                     links[1].erase(links[1].end() - 1);
                                     for (auto row = links.begin() + 2; row != links.end(); ++row)
                                     {
                                         row->erase(row->end() - 1);
                                     }
                                 }));
    server.Put(OutgameZip, Repack(OutgameZip,
                                  [](Json& root)
                                  {
                                      auto& parameters = root["gameMaster"]["parameter"];
                                      // 1e-50 is below the smallest positive float, about 1.4e-45,
                                      // so the built cache and the reloaded one must agree on what
                                      // is left of it.
                                      parameters.push_back({999, "tiny", 1e-50});
                                  }));
    Start();
    Sync();

    // Each cache's text form of every row against a fresh load of the same tables.
    const auto textOf = [this]<class TCache>(const TCache& cache)
    {
        std::vector<std::string> rows;
        // The TableList argument carries no data; it only lets the compiler deduce the entity
        // types. The comma fold then visits the tables in list order, so the rows of two caches
        // line up.
        const auto add = [&]<class... TEntity>(TableList<TEntity...>)
        {
            (
                [&]
                {
                    const auto& meta = DataModel::Instance().Metas().For<TEntity>();
                    for (const auto& entity : cache.template Entities<TEntity>())
                    {
                        // Each text starts with its table name and ToSQLData appends the values,
                        // so a mismatch shows which table it is in.
                        auto& row = rows.emplace_back(meta.TableName());
                        meta.ToSQLData(entity, row);
                    }
                }(),
                ...);
        };
        add(typename TCache::Tables{});
        return rows;
    };
    const auto compare = [&]<class TCache>(const TCache& built)
    {
        // A separate cache object on the same store, so the cache built by the sync is left as it
        // was for the comparison.
        TCache loaded(DataModel::Instance().Store(), DataModel::Instance().Metas());
        loaded.LoadAll();
        const auto expected = textOf(loaded);
        // Two empty lists would be equal, so the reloaded cache has to hold something.
        EXPECT_GT(expected.size(), 0u);
        EXPECT_EQ(textOf(built), expected);
    };
    compare(DataModel::VersionCacheInstance());
    compare(DataModel::OutgameCacheInstance());
    compare(DataModel::IngameCacheInstance());
    compare(DataModel::GachaCacheInstance());
    // The stages were sent with the highest id first, so the built cache must order them by id.
    EXPECT_EQ(DataModel::IngameCacheInstance().Entities<StageEntity>().front().PrimaryIndex, 1);
}
