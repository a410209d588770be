#pragma once

// Every master table's entity class <Name>Entity and metadata class <Name>EntityMeta, expanded
// from the descriptions in data/tables/, and the tables of each master file as a TableList.
// The gacha tables are in namespace Tessel::Gacha.

#include "data/EntityMeta.h"
#include "data/TableList.h"
#include "data/detail/TableMacros.h"

#include <cstdint>
#include <string>

namespace Tessel
{

#define TESSEL_ENTITY(Name) Name##Entity
#define TESSEL_META(Name) Name##EntityMeta
#include "data/detail/ExpandEntities.inc"
#include "data/tables/VersionTables.inc"
#include "data/tables/OutgameTables.inc"
#include "data/tables/IngameTables.inc"
namespace Gacha
{
#include "data/tables/GachaTables.inc"
}

#include "data/detail/ExpandMetas.inc"
#include "data/tables/VersionTables.inc"
#include "data/tables/OutgameTables.inc"
#include "data/tables/IngameTables.inc"
namespace Gacha
{
#include "data/tables/GachaTables.inc"
}

#include "data/detail/ExpandTableList.inc"
using VersionTables = detail::TableListAfter<void
#include "data/tables/VersionTables.inc"
                                             >;
using OutgameTables = detail::TableListAfter<void
#include "data/tables/OutgameTables.inc"
                                             >;
using IngameTables = detail::TableListAfter<void
#include "data/tables/IngameTables.inc"
                                            >;
#undef TESSEL_ENTITY
#define TESSEL_ENTITY(Name) Gacha::Name##Entity
using GachaTables = detail::TableListAfter<void
#include "data/tables/GachaTables.inc"
                                           >;
#include "data/detail/ExpandDone.inc"

using MasterTables = JoinTableLists<VersionTables, OutgameTables, IngameTables, GachaTables>::type;

} // namespace Tessel
