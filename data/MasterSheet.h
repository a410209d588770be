#pragma once

#include "data/EntityMeta.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tessel
{

// One table's sheet in a master file's "gameMaster" object: an array whose element 0 is ignored,
// element 1 holds the column names and elements 2 to the end are rows, each an array of values in
// the order of the column names. Values are read by the SQL type that the table's metadata gives
// the column of that name: INTEGER as a 32-bit integer, REAL as a float, TEXT as a text, BOOLEAN
// as a boolean (numbers and numeric texts are accepted where they mean the same value). A null
// value, and a column the sheet lacks, keep the column's default; sheet columns that the table
// does not have are skipped.
//
// Errors throw MasterDataException: "key is not found. key : {table}",
// "columns is invalid, should be 2 or higher. columnCount : {count}.", and texts naming the table,
// the row (counted from 1) and the column for malformed column names, rows and values.
class MasterSheet
{
public:
    // The sheet keeps references to gameMaster and meta.
    MasterSheet(const nlohmann::json& gameMaster, const TableMeta& meta);

    std::size_t RowCount() const { return _rowCount; }

    template <class TEntity> std::vector<TEntity> Entities(const EntityMeta<TEntity>& meta) const;

private:
    const nlohmann::json& Row(std::size_t row) const;
    long long ReadInteger(const nlohmann::json& value, std::size_t row, std::size_t column) const;
    double ReadReal(const nlohmann::json& value, std::size_t row, std::size_t column) const;
    std::string ReadText(const nlohmann::json& value, std::size_t row, std::size_t column) const;
    bool ReadBoolean(const nlohmann::json& value, std::size_t row, std::size_t column) const;
    [[noreturn]] void ThrowBadValue(const nlohmann::json& value, std::size_t row, std::size_t column) const;

    const nlohmann::json* _sheet = nullptr;
    const TableMeta& _meta;
    std::size_t _rowCount = 0;
    // The metadata column of each sheet column; -1 for columns the table does not have.
    std::vector<int> _columnIndexes;
};

template <class TEntity> std::vector<TEntity> MasterSheet::Entities(const EntityMeta<TEntity>& meta) const
{
    std::vector<TEntity> entities(_rowCount);
    for (std::size_t row = 0; row < _rowCount; ++row)
    {
        const auto& values = Row(row);
        auto& entity = entities[row];
        for (std::size_t column = 0; column < _columnIndexes.size(); ++column)
        {
            const int index = _columnIndexes[column];
            const auto& value = values[column];
            if (index < 0 || value.is_null())
            {
                continue;
            }
            switch (meta.ColumnType(index))
            {
            case SqlType::Integer:
                meta.SetIndexLongMember(entity, index, ReadInteger(value, row, column));
                break;
            case SqlType::Real:
                meta.SetIndexDoubleMember(entity, index, ReadReal(value, row, column));
                break;
            case SqlType::Text:
                meta.SetIndexStringMember(entity, index, ReadText(value, row, column));
                break;
            case SqlType::Boolean:
                meta.SetIndexBoolMember(entity, index, ReadBoolean(value, row, column));
                break;
            }
        }
    }
    return entities;
}

} // namespace Tessel
