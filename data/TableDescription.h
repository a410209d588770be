#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Tessel
{

// The SQL column types of the local database and the C++ types of their entity properties.
enum class SqlType
{
    Integer, // std::int32_t (std::int64_t for Unix times), read and written through 64-bit accessors
    Real,    // float, read and written through double accessors
    Text,    // std::string
    Boolean, // bool
};

std::string_view SqlTypeName(SqlType type);

template <SqlType T> struct CppTypeOf;
template <> struct CppTypeOf<SqlType::Integer>
{
    using type = std::int32_t;
};
template <> struct CppTypeOf<SqlType::Real>
{
    using type = float;
};
template <> struct CppTypeOf<SqlType::Text>
{
    using type = std::string;
};
template <> struct CppTypeOf<SqlType::Boolean>
{
    using type = bool;
};
template <SqlType T> using CppType = typename CppTypeOf<T>::type;

// A single table holds exactly one row, whose primary index is 1; a list table any number.
enum class TableRecord
{
    Single,
    List,
};

// How many blanks separate a column's type from "NOT NULL" in its definition. Master tables use
// two, player tables one, except the REAL and BOOLEAN columns of player_option, which use two.
// Kept exactly so the statements stored in existing database files stay the same.
enum class ColumnSpacing
{
    Wide,
    Narrow,
    NarrowWithWideRealAndBoolean,
};

struct TableAttribute
{
    std::string_view Name;
    TableRecord Record;
    ColumnSpacing Spacing;
};

// An entity property as a pointer to member, one alternative per SQL type, and a 64-bit integer
// for the INTEGER columns of Unix times.
template <class TEntity>
using MemberPointer = std::variant<std::int32_t TEntity::*, float TEntity::*, std::string TEntity::*,
                                   bool TEntity::*, std::int64_t TEntity::*>;

// One column of a table: its name, SQL type and SQL default text, and the entity property it maps to.
template <class TEntity> struct ColumnAttribute
{
    std::string_view Name;
    SqlType Type;
    std::string_view Default;
    MemberPointer<TEntity> Property;
};

// A column whose property type follows from its SQL type (a mismatch does not compile); an
// INTEGER column holding a Unix time has a 64-bit property.
template <SqlType T, class TEntity, class TMember>
constexpr ColumnAttribute<TEntity> MakeColumn(std::string_view name, std::string_view sqlDefault,
                                              TMember TEntity::*property)
{
    static_assert(std::is_same_v<TMember, CppType<T>> ||
                  (T == SqlType::Integer && std::is_same_v<TMember, std::int64_t>));
    return {name, T, sqlDefault, property};
}

// The property value of an SQL default: 0 / 1.5 / true, false, 1, 0 / 'text'.
template <SqlType T> CppType<T> ColumnDefault(std::string_view sqlDefault)
{
    if constexpr (T == SqlType::Text)
    {
        return std::string(sqlDefault.substr(1, sqlDefault.size() - 2));
    }
    else if constexpr (T == SqlType::Boolean)
    {
        return sqlDefault == "true" || sqlDefault == "1";
    }
    else
    {
        CppType<T> value{};
        std::from_chars(sqlDefault.data(), sqlDefault.data() + sqlDefault.size(), value);
        return value;
    }
}

// A column value by the column's SQL type: INTEGER long long, REAL double, TEXT string,
// BOOLEAN bool.
using ColumnValue = std::variant<long long, double, std::string, bool>;

// The value of an SQL default as a column value of its type.
ColumnValue ColumnDefaultValue(SqlType type, std::string_view sqlDefault);

// What the store hands to the metadata it binds.
struct StoreRuntimeContext
{
    bool IsStrictMemberAccess = true;
};

} // namespace Tessel
