#include "data/DataModel.h"

#include "data/DBConfigProvider.h"
#include "data/EncryptKeyProvider.h"
#include "data/MasterDataException.h"
#include "data/MasterFile.h"
#include "data/MasterLimits.h"
#include "engine/Log/Log.h"
#include "engine/Files/Paths.h"
#include "engine/Web/WebRequest.h"

#include <fmt/format.h>

#include <optional>
#include <unordered_set>

namespace Tessel
{

DataModel& DataModel::Instance()
{
    static DataModel model;
    return model;
}

DataModel::DataModel()
    : _versionCache(_store, _metas), _outgameCache(_store, _metas), _ingameCache(_store, _metas),
      _gachaCache(_store, _metas), _playerCache(_store, _metas)
{
}

ConnectReport DataModel::ConnectDB()
{
    DBConfigProvider config(true, false, true);
    EncryptKeyProvider keyProvider;
    Engine::Paths::EnsureDirectory(Engine::Paths::PersistentDataPath());
    _store.Open(config.DBPath(), config, keyProvider.ProvideEncryptKey());

    Engine::Log::Info("Call BindAllMeta Start");
    _metas.BindAll(_store.RuntimeContext());
    Engine::Log::Info("Call BindAllMeta End");

    std::unordered_set<const TableMeta*> masterTables;
    for (auto file : AllMasterFiles)
    {
        for (const auto* meta : MasterFileTables(_metas, file))
        {
            masterTables.insert(meta);
        }
    }
    // One transaction for all tables: one write to the file instead of one per table. It reads
    // the tables before it may create or upgrade them, so it takes the write lock first.
    ConnectReport report;
    _store.InTransaction(
        [&]
        {
            for (const auto* meta : _metas.All())
            {
                auto preparation = _store.PrepareTable(*meta);
                if (preparation == TablePreparation::Unresolved && masterTables.contains(meta))
                {
                    Engine::Log::Warning(
                        fmt::format("{} is recreated from its description: its columns cannot "
                                    "be upgraded by adding columns, and every master file is "
                                    "fetched again",
                                    meta->TableName()));
                    _store.RecreateTable(*meta);
                    report.Recreated.emplace_back(meta->TableName());
                    continue;
                }
                switch (preparation)
                {
                case TablePreparation::Created:
                    report.Created.emplace_back(meta->TableName());
                    break;
                case TablePreparation::Upgraded:
                    report.Upgraded.emplace_back(meta->TableName());
                    break;
                case TablePreparation::Unresolved:
                    report.Unresolved.emplace_back(meta->TableName());
                    break;
                case TablePreparation::Unchanged:
                    break;
                }
            }
            if (!report.Recreated.empty())
            {
                _store.Execute(
                    fmt::format("UPDATE player_version SET game_version = {};", UnknownGameVersion));
            }
        },
        TransactionStart::Immediate);
    return report;
}

void DataModel::Close()
{
    _store.Close();
}

Engine::Task<MasterArchive> DataModel::FetchMaster(std::string api)
{
    std::optional<MasterArchive> archive;
    {
        const auto limit = MasterLimits::FromSettings().DownloadBytes;
        auto request = Engine::WebRequest::Get(api);
        request.SetTimeout(MasterRequestTimeoutSeconds);
        request.SetMaxResponseBytes(static_cast<std::size_t>(limit));
        co_await request.Send();
        if (request.IsResponseTooLarge())
        {
            throw MasterDataException(
                fmt::format("{}: the download holds more than {} bytes (the setting master.maxDownloadBytes)",
                            api, limit));
        }
        if (request.Result() != Engine::WebRequestResult::Success)
        {
            throw MasterDataException(fmt::format("downloading {} failed: {}", api, request.Error()));
        }
        const auto bytes = request.Bytes();
        try
        {
            archive.emplace(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), api);
        }
        catch (const MasterDataException& e)
        {
            throw MasterDataException(fmt::format("{}: {}", api, e.what()));
        }
    }
    if (archive->IsEmpty())
    {
        throw MasterDataException(fmt::format("{}: the master file holds no data", api));
    }
    co_return std::move(*archive);
}

std::string DataModel::GetUnzipData(std::span<const std::uint8_t> binary)
{
    const MasterArchive archive(std::vector<std::uint8_t>(binary.begin(), binary.end()), "the master file");
    return archive.IsEmpty() ? std::string() : archive.Text();
}

} // namespace Tessel
