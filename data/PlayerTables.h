#pragma once

// Every player table's entity class Player<Name> and metadata class Player<Name>Meta, expanded
// from data/tables/PlayerTables.inc, and the list of player tables.

#include "data/EntityMeta.h"
#include "data/TableList.h"
#include "data/detail/TableMacros.h"

#include <cstdint>
#include <string>

namespace Tessel
{

#define TESSEL_ENTITY(Name) Player##Name
#define TESSEL_META(Name) Player##Name##Meta
#include "data/detail/ExpandEntities.inc"
#include "data/tables/PlayerTables.inc"
#include "data/detail/ExpandMetas.inc"
#include "data/tables/PlayerTables.inc"
#include "data/detail/ExpandTableList.inc"
using PlayerTables = detail::TableListAfter<void
#include "data/tables/PlayerTables.inc"
                                            >;
#include "data/detail/ExpandDone.inc"

} // namespace Tessel
