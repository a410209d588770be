#include "data/MasterImporter.h"

#include "data/MasterDataException.h"

namespace Tessel
{

namespace
{
constexpr const char* RootKey = "gameMaster";
} // namespace

void MasterImporter::Import(MasterFile file, const nlohmann::json& root)
{
    auto gameMaster = root.is_object() ? root.find(RootKey) : root.end();
    if (!root.is_object() || gameMaster == root.end())
    {
        throw MasterDataException(std::string("root key is not found, invalid json. key : ") + RootKey);
    }
    _store.InTransaction([&]
                         { VisitMasterFile(file, [&](auto tables) { ImportTables(tables, *gameMaster); }); });
}

template <class... TEntity>
void MasterImporter::ImportTables(TableList<TEntity...>, const nlohmann::json& gameMaster)
{
    (ImportTable<TEntity>(gameMaster), ...);
}

template <class TEntity> void MasterImporter::ImportTable(const nlohmann::json& gameMaster)
{
    const auto& meta = _metas.For<TEntity>();
    const MasterSheet sheet(gameMaster, meta);
    const auto entities = sheet.Entities(meta);
    _store.ReplaceAll(meta, std::span<const TEntity>(entities), ReplaceMode::SafeBatch);
}

} // namespace Tessel
