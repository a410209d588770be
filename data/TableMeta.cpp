#include "data/TableMeta.h"

#include "data/DatabaseException.h"

#include <fmt/format.h>

namespace Tessel
{

std::string_view SqlTypeName(SqlType type)
{
    switch (type)
    {
    case SqlType::Integer:
        return "INTEGER";
    case SqlType::Real:
        return "REAL";
    case SqlType::Text:
        return "TEXT";
    case SqlType::Boolean:
        return "BOOLEAN";
    }
    return "";
}

ColumnValue ColumnDefaultValue(SqlType type, std::string_view sqlDefault)
{
    switch (type)
    {
    case SqlType::Integer:
        return static_cast<long long>(ColumnDefault<SqlType::Integer>(sqlDefault));
    case SqlType::Real:
        return static_cast<double>(ColumnDefault<SqlType::Real>(sqlDefault));
    case SqlType::Text:
        return ColumnDefault<SqlType::Text>(sqlDefault);
    case SqlType::Boolean:
        break;
    }
    return ColumnDefault<SqlType::Boolean>(sqlDefault);
}

namespace
{
std::string_view Gap(ColumnSpacing spacing, SqlType type)
{
    switch (spacing)
    {
    case ColumnSpacing::Wide:
        return "  ";
    case ColumnSpacing::Narrow:
        return " ";
    case ColumnSpacing::NarrowWithWideRealAndBoolean:
        return type == SqlType::Real || type == SqlType::Boolean ? "  " : " ";
    }
    return " ";
}
} // namespace

void TableMeta::Bind(const TableAttribute& table, const std::vector<ColumnDescription>& columns,
                     const StoreRuntimeContext& context)
{
    _tableName = table.Name;
    _record = table.Record;
    _isStrictMemberAccess = context.IsStrictMemberAccess;
    _columns.clear();
    for (const auto& column : columns)
    {
        // The first column is always id (see PrimaryIndexColumn).
        std::string definition =
            _columns.empty()
                ? "id INTEGER PRIMARY KEY NOT NULL DEFAULT 1"
                : fmt::format("{} {}{}NOT NULL DEFAULT {}", column.name, SqlTypeName(column.type),
                              Gap(table.Spacing, column.type), column.sqlDefault);
        _columns.push_back({column.name, column.type, std::move(definition),
                            ColumnDefaultValue(column.type, column.sqlDefault), column.isWide});
    }

    std::string names;
    std::string parameters;
    std::string definitions;
    for (const auto& column : _columns)
    {
        names += names.empty() ? "" : ",";
        names += column.name;
        parameters += parameters.empty() ? "?" : ",?";
        definitions += definitions.empty() ? "" : ",";
        definitions += column.definition;
    }
    _replaceSQLTemplate = fmt::format("REPLACE INTO {} ({}) VALUES ", _tableName, names);
    _replaceParameterSQL = fmt::format("{}({});", _replaceSQLTemplate, parameters);
    _selectSQL = fmt::format("SELECT * FROM {};", _tableName);
    _selectSQLFirst = fmt::format("SELECT * FROM {} limit 1;", _tableName);
    _tableInfoSQL = fmt::format("pragma table_info({});", _tableName);
    _createTableSQL = fmt::format("CREATE TABLE {} ({});", _tableName, definitions);
    _alterTableSQLTemplate = fmt::format("ALTER TABLE {} ADD COLUMN ", _tableName);
}

void TableMeta::GetColumnMetaSQL(int index, std::string& builder) const
{
    if (index >= 0 && index < ColumnCount())
    {
        builder += ' ';
        builder += _columns[index].definition;
    }
}

void TableMeta::ThrowInvalidColumnIndex(int index) const
{
    throw DatabaseException(fmt::format("column index is invalid on {0}, index : {1}", _tableName, index));
}

} // namespace Tessel
