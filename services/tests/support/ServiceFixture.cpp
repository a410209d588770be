/*
 * Gives each test a complete, isolated program state by pointing process-wide singletons at a
 * temporary folder and undoing that afterwards. The constructor sets paths, settings, clock and
 * log sender first, then opens the database, packs and imports the sample master files, and only
 * then loads the caches from it. Tests change master tables through Put or SetParameter, which
 * reload the master caches.
 */
#include "services/tests/support/ServiceFixture.h"

#include "data/MasterImporter.h"
#include "data/MasterPacker.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Settings.h"
#include "services/Time/GameClock.h"

#include <fstream>
#include <iterator>

namespace Tessel::Testing
{

namespace
{
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    // A file that can't be opened gives an empty vector, not an exception.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

ServiceFixture::ServiceFixture()
{
    Engine::Paths::SetPersistentDataPath(folder.Path() / "data");
    Engine::Paths::SetTemporaryCachePath(folder.Path() / "cache");
    Engine::Settings::Instance().Set("database.key", "services-test-key");
    GameClock::SetNow(Now);
    GameClock::SetServerOffset(0);
    // The sender captures this, so the destructor has to replace it before the fixture's memory
    // goes.
    ActionLogService::SetSender(
        [this](ActionLogType type, std::vector<std::string> params) -> Engine::Task<void>
        {
            sent.push_back({type, std::move(params)});
            co_return;
        });

    auto& model = DataModel::Instance();
    model.ConnectDB();
    const auto packed = folder.Path() / "packed";
    MasterImporter importer(model.Store(), model.Metas());
    for (const auto& file : MasterPacker(MasterFileCipher::FromSettings())
                                .PackDirectory(TESSEL_SOURCE_DIR "/content/master", packed))
    {
        importer.Import(file.File, MasterArchive(ReadBytes(file.Path), file.Path.string()));
    }
    LoadMasterCaches();
    // The cache outlives each fixture, so rows of an earlier test are dropped before loading.
    DataModel::PlayerCacheInstance().Clear();
    DataModel::PlayerCacheInstance().LoadAll();
}

ServiceFixture::~ServiceFixture()
{
    DataModel::PlayerCacheInstance().Clear();
    DataModel::Instance().Close();
    ActionLogService::SetSender({});
    GameClock::SetNow(std::nullopt);
    GameClock::SetServerOffset(0);
    Engine::Settings::Instance().Clear();
}

void ServiceFixture::Restart()
{
    // The clock, the sender and the logs in sent are kept across the restart.
    auto& model = DataModel::Instance();
    model.Close();
    DataModel::PlayerCacheInstance().Clear();
    DataModel::VersionCacheInstance().Clear();
    DataModel::OutgameCacheInstance().Clear();
    DataModel::IngameCacheInstance().Clear();
    DataModel::GachaCacheInstance().Clear();
    model.ConnectDB();
    LoadMasterCaches();
    DataModel::PlayerCacheInstance().LoadAll();
}

void ServiceFixture::LoadMasterCaches()
{
    DataModel::VersionCacheInstance().LoadAll();
    DataModel::OutgameCacheInstance().LoadAll();
    DataModel::IngameCacheInstance().LoadAll();
    DataModel::GachaCacheInstance().LoadAll();
}

void ServiceFixture::SetParameter(const std::string& keyword, float number)
{
    auto rows = DataModel::OutgameCacheInstance().Entities<ParameterEntity>();
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.Keyword == keyword; });
    if (row == rows.end())
    {
        rows.push_back({});
        // push_back may have moved the rows, so the iterator is taken anew.
        row = rows.end() - 1;
        row->Keyword = keyword;
    }
    row->Number = number;
    // Put replaces the whole table and renumbers it from 1, so all rows go back, not just the
    // changed one.
    Put(std::move(rows));
}

} // namespace Tessel::Testing
