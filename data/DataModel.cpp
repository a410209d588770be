#include "data/DataModel.h"

#include "data/DBConfigProvider.h"
#include "data/EncryptKeyProvider.h"
#include "engine/Log.h"
#include "engine/Paths.h"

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

    // One transaction for all tables: one write to the file instead of one per table.
    ConnectReport report;
    _store.InTransaction(
        [&]
        {
            for (const auto* meta : _metas.All())
            {
                switch (_store.PrepareTable(*meta))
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
        });
    return report;
}

void DataModel::Close()
{
    _store.Close();
}

} // namespace Tessel
