#pragma once

#include "data/EntityStore.h"
#include "data/MasterLimits.h"
#include "data/MasterRowSink.h"
#include "data/detail/JsonReader.h"

#include <string>
#include <vector>

namespace Tessel
{

// One table's sheet in a master file's "gameMaster" object, read straight from the JSON text into
// the table: an array whose element 0 is ignored, element 1 holds the column names and elements 2
// to the end are rows, each an array of values in the order of the column names. Values are read
// by the SQL type that the table's metadata gives the column of that name: INTEGER as a 32-bit
// integer, REAL as a finite float, TEXT as a text, BOOLEAN as a boolean (numbers and numeric texts
// are accepted where they mean the same value). A null value, and a column the sheet lacks, keep
// the column's default; sheet columns that the table does not have are skipped. Each row is written
// as soon as it is read, so a sheet of any length needs memory for one row only.
//
// A value longer than MasterLimits::ValueBytes, and a text that takes the file's texts past
// MasterLimits::TextBytes, are refused; the reader keeps no more of a value than that bound.
//
// Errors throw MasterDataException: "columns is invalid, should be 2 or higher. columnCount :
// {count}.", and texts naming the table, the row (by its id and its place among the sheet's rows,
// counted from 1) and the column for malformed column names, rows and values; a value is shown by
// a short escaped prefix only. Main thread only.
class MasterSheet
{
public:
    // The sheet keeps references to its arguments; textBytes counts the texts of the whole file,
    // over all its sheets. The sink, when given, receives every row written.
    MasterSheet(const TableMeta& meta, RowWriter& writer, const MasterLimits& limits,
                std::uint64_t& textBytes, MasterRowSink* sink = nullptr)
        : _meta(meta), _writer(writer), _limits(limits), _textBytes(textBytes), _sink(sink)
    {
    }

    // Reads the sheet that json is at and writes its rows; says how many.
    std::size_t Read(detail::JsonReader& json);

private:
    void ReadColumnNames(detail::JsonReader& json);
    void ReadRow(detail::JsonReader& json, std::size_t row);
    void BindValue(const detail::JsonScalar& value, std::size_t row, std::size_t column);
    long long ReadInteger(const detail::JsonScalar& value, std::size_t row, std::size_t column) const;
    double ReadReal(const detail::JsonScalar& value, std::size_t row, std::size_t column) const;
    bool ReadBoolean(const detail::JsonScalar& value, std::size_t row, std::size_t column) const;
    // "{table} row id {id} (sheet row {row})", or "{table} sheet row {row}" while the id is unknown.
    std::string RowName(std::size_t row) const;
    [[noreturn]] void Throw(std::size_t row, std::size_t column, std::string_view why) const;
    [[noreturn]] void ThrowBadValue(const detail::JsonScalar& value, std::size_t row,
                                    std::size_t column) const;

    const TableMeta& _meta;
    RowWriter& _writer;
    const MasterLimits& _limits;
    std::uint64_t& _textBytes;
    MasterRowSink* _sink;
    // The metadata column of each sheet column; -1 for columns the table does not have.
    std::vector<int> _columnIndexes;
    // The sheet column of the id, or -1.
    int _idColumn = -1;
    // The values of the row being read, by sheet column: bound texts stay here until the row is
    // written.
    std::vector<detail::JsonScalar> _values;
};

} // namespace Tessel
