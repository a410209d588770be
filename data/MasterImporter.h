#pragma once

#include "data/EntityStore.h"
#include "data/MasterFile.h"
#include "data/MasterSheet.h"

#include <nlohmann/json.hpp>

namespace Tessel
{

// Writes the tables of one master file from its JSON document: the root's "gameMaster" object
// holds one sheet per table (see MasterSheet). Each table is made to hold exactly its sheet's rows,
// table after table in the file's order, all in one transaction: a file that fails to import
// leaves every table as it was. A root without "gameMaster" throws MasterDataException
// "root key is not found, invalid json. key : gameMaster"; two rows with the same id are refused.
// Main thread only.
class MasterImporter
{
public:
    MasterImporter(EntityStore& store, const TableMetas& metas) : _store(store), _metas(metas) {}

    void Import(MasterFile file, const nlohmann::json& root);

private:
    template <class... TEntity> void ImportTables(TableList<TEntity...>, const nlohmann::json& gameMaster);
    template <class TEntity> void ImportTable(const nlohmann::json& gameMaster);

    EntityStore& _store;
    const TableMetas& _metas;
};

} // namespace Tessel
