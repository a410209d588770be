#include "data/MasterFile.h"

namespace Tessel
{

std::string_view MasterFileName(MasterFile file)
{
    switch (file)
    {
    case MasterFile::Version:
        return "version";
    case MasterFile::Outgame:
        return "outgame";
    case MasterFile::Ingame:
        return "ingame";
    case MasterFile::Gacha:
        break;
    }
    return "gacha";
}

std::vector<const TableMeta*> MasterFileTables(const TableMetas& metas, MasterFile file)
{
    return VisitMasterFile(file, [&]<class... TEntity>(TableList<TEntity...>)
                           { return std::vector<const TableMeta*>{&metas.For<TEntity>()...}; });
}

} // namespace Tessel
