#include "data/TableMetas.h"

namespace Tessel
{

TableMetas::TableMetas()
{
    std::apply([this](const auto&... meta) { (_all.push_back(&meta), ...); }, _metas);
}

void TableMetas::BindAll(const StoreRuntimeContext& context)
{
    std::apply([&](auto&... meta) { (meta.Setup(meta.Table, meta.Columns, context), ...); }, _metas);
}

const TableMeta* TableMetas::Find(std::string_view tableName) const
{
    for (const auto* meta : _all)
    {
        if (meta->TableName() == tableName)
        {
            return meta;
        }
    }
    return nullptr;
}

} // namespace Tessel
