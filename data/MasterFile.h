#pragma once

#include "data/TableMetas.h"

#include <array>
#include <string_view>
#include <vector>

namespace Tessel
{

// The four master files published on the content server and the tables each one fills.
enum class MasterFile
{
    Version,
    Outgame,
    Ingame,
    Gacha,
};

inline constexpr std::array<MasterFile, 4> AllMasterFiles{MasterFile::Version, MasterFile::Outgame,
                                                          MasterFile::Ingame, MasterFile::Gacha};

// "version", "outgame", "ingame", "gacha".
std::string_view MasterFileName(MasterFile file);

// Calls visit with the file's TableList (VersionTables, OutgameTables, ...).
template <class TVisit> decltype(auto) VisitMasterFile(MasterFile file, TVisit&& visit)
{
    switch (file)
    {
    case MasterFile::Version:
        return visit(VersionTables{});
    case MasterFile::Outgame:
        return visit(OutgameTables{});
    case MasterFile::Ingame:
        return visit(IngameTables{});
    case MasterFile::Gacha:
        break;
    }
    return visit(GachaTables{});
}

// The metadata of the file's tables, in the order in which they are written.
std::vector<const TableMeta*> MasterFileTables(const TableMetas& metas, MasterFile file);

} // namespace Tessel
