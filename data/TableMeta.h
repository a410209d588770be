#pragma once

#include "data/TableDescription.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tessel
{

// The table-level half of a table's metadata: its SQL statements and column definitions, built
// when the metadata is bound to its description (EntityMeta::Setup). The entity-level half is
// EntityMeta<TEntity>. Main thread only.
class TableMeta
{
public:
    // "REPLACE INTO t (id,a,b) VALUES " — value tuples follow.
    const std::string& ReplaceSQLTemplate() const { return _replaceSQLTemplate; }
    // "REPLACE INTO t (id,a,b) VALUES (?,?,?);" — the values are bound, one row per step.
    const std::string& ReplaceParameterSQL() const { return _replaceParameterSQL; }
    // "SELECT * FROM t;"
    const std::string& SelectSQL() const { return _selectSQL; }
    // "SELECT * FROM t limit 1;"
    const std::string& SelectSQLFirst() const { return _selectSQLFirst; }
    // "pragma table_info(t);"
    const std::string& TableInfoSQL() const { return _tableInfoSQL; }
    // "CREATE TABLE t (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,a INTEGER NOT NULL DEFAULT 0);"
    const std::string& CreateTableSQL() const { return _createTableSQL; }
    // "ALTER TABLE t ADD COLUMN " — a column definition follows.
    const std::string& AlterTableSQLTemplate() const { return _alterTableSQLTemplate; }
    // Appends the definition of column `index` with a leading blank; nothing past the last column.
    void GetColumnMetaSQL(int index, std::string& builder) const;

    std::string_view TableName() const { return _tableName; }
    bool IsSingle() const { return _record == TableRecord::Single; }
    bool IsBound() const { return !_columns.empty(); }
    int ColumnCount() const { return static_cast<int>(_columns.size()); }
    // Column 0 is id, the primary index.
    std::string_view ColumnName(int index) const { return _columns.at(index).name; }
    SqlType ColumnType(int index) const { return _columns.at(index).type; }
    // An INTEGER column of 64-bit values (a Unix time); other INTEGER columns hold 32 bits.
    bool IsWideInteger(int index) const
    {
        return index >= 0 && index < ColumnCount() && _columns[index].isWide;
    }
    // The value a row holds in the column when nothing is written to it.
    const ColumnValue& ColumnDefault(int index) const { return _columns.at(index).defaultValue; }

protected:
    struct ColumnDescription
    {
        std::string_view name;
        SqlType type;
        std::string_view sqlDefault;
        bool isWide = false;
    };
    void Bind(const TableAttribute& table, const std::vector<ColumnDescription>& columns,
              const StoreRuntimeContext& context);
    bool IsStrictMemberAccess() const { return _isStrictMemberAccess; }
    // The strict-access error: "column index is invalid on {table}, index : {index}".
    [[noreturn]] void ThrowInvalidColumnIndex(int index) const;

private:
    struct Column
    {
        std::string_view name;
        SqlType type;
        std::string definition;
        ColumnValue defaultValue;
        bool isWide = false;
    };

    std::string_view _tableName;
    TableRecord _record = TableRecord::List;
    bool _isStrictMemberAccess = true;
    std::vector<Column> _columns;
    std::string _replaceSQLTemplate;
    std::string _replaceParameterSQL;
    std::string _selectSQL;
    std::string _selectSQLFirst;
    std::string _tableInfoSQL;
    std::string _createTableSQL;
    std::string _alterTableSQLTemplate;
};

} // namespace Tessel
