#pragma once

#include "data/EntityStore.h"
#include "data/MasterArchive.h"
#include "data/MasterFile.h"
#include "data/MasterLimits.h"
#include "data/MasterRowSink.h"
#include "data/detail/JsonReader.h"

#include <string_view>

namespace Tessel
{

// Writes the tables of one master file from its JSON text, read piece by piece as it is
// unscrambled: the root's "gameMaster" object holds one sheet per table (see MasterSheet). Each
// table is made to hold exactly its sheet's rows, row by row as they are read, all in one
// transaction: a file that fails to import leaves every table as it was, and memory does not grow
// with the file. A root without "gameMaster" throws MasterDataException "root key is not found,
// invalid json. key : gameMaster"; a table of the file missing from it "key is not found. key :
// {table}"; a root holding "gameMaster" twice, a "gameMaster" naming a table twice and two rows
// with the same id are refused, as is a value or a file's texts beyond MasterLimits. Main thread
// only.
class MasterImporter
{
public:
    MasterImporter(EntityStore& store, const TableMetas& metas) : _store(store), _metas(metas) {}

    // The sink, when given, receives every row written and commits once the file is in the
    // database (e.g. a MasterCache's Collector).
    void Import(MasterFile file, const MasterArchive& archive, MasterRowSink* sink = nullptr);
    // The file's JSON text at once; name says where it came from, for errors.
    void Import(MasterFile file, std::string_view text, std::string_view name = "the master file",
                MasterRowSink* sink = nullptr);

private:
    void Import(MasterFile file, detail::JsonReader& json, MasterRowSink* sink);
    void ImportGameMaster(MasterFile file, detail::JsonReader& json, const MasterLimits& limits,
                          MasterRowSink* sink);

    EntityStore& _store;
    const TableMetas& _metas;
};

} // namespace Tessel
