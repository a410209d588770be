#pragma once

#include "data/TableMeta.h"

#include <string_view>

namespace Tessel
{

// Receives the rows of a master file as the importer writes them into the database, value by
// value in the column's own type, so a cache can be built from them without reading them back.
// Columns a row does not set keep their defaults. Commit comes once the whole file is written;
// a file that fails to import never commits.
class MasterRowSink
{
public:
    virtual ~MasterRowSink() = default;

    // The sheet of that table starts; its rows follow.
    virtual void BeginTable(const TableMeta& meta) = 0;
    virtual void BeginRow() = 0;
    virtual void SetLong(int index, long long value) = 0;
    virtual void SetDouble(int index, double value) = 0;
    virtual void SetText(int index, std::string_view value) = 0;
    virtual void SetBool(int index, bool value) = 0;
    virtual void Commit() = 0;
};

} // namespace Tessel
