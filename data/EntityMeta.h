#pragma once

#include "data/TableMeta.h"

#include <fmt/format.h>

#include <iterator>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

namespace Tessel
{

// The metadata of one table for its entity type: reads and writes an entity's properties by
// column index (0 is PrimaryIndex) and writes an entity as an SQL value tuple. Each table's
// metadata class derives from it and adds the table's description (see MasterTables.h).
//
// An index that is not a column of the accessor's type reads as the type's default (0, 0.0,
// empty, false) and ignores writes; with strict member access it throws DatabaseException
// "column index is invalid on {table}, index : {index}".
template <class TEntity> class EntityMeta : public TableMeta
{
public:
    using Entity = TEntity;

    // Binds the metadata to its table and columns and to the store's runtime context.
    void Setup(const TableAttribute& tableAttribute,
               std::span<const ColumnAttribute<TEntity>> columnAttributes,
               const StoreRuntimeContext& runtimeContext);

    // Appends "(" values in column order separated by "," ")": integers and reals as numbers,
    // booleans as '1' or '0', text in single quotes with inner single quotes doubled. The store
    // never writes this text form: it binds the values (VisitValues); this is for SQL scripts.
    void ToSQLData(const TEntity& entity, std::string& builder) const;
    // Calls visit(index, value) for each column in order with the property's value
    // (std::int32_t or std::int64_t, float, std::string or bool).
    template <class TVisit> void VisitValues(const TEntity& entity, TVisit&& visit) const;
    // The same with each property to write.
    template <class TVisit> void VisitMembers(TEntity& entity, TVisit&& visit) const;

    long long GetIndexLongMember(const TEntity& entity, int index) const;
    double GetIndexDoubleMember(const TEntity& entity, int index) const;
    std::optional<std::string> GetIndexStringMember(const TEntity& entity, int index) const;
    bool GetIndexBoolMember(const TEntity& entity, int index) const;
    void SetIndexLongMember(TEntity& entity, int index, long long value) const;
    void SetIndexDoubleMember(TEntity& entity, int index, double value) const;
    void SetIndexStringMember(TEntity& entity, int index, std::string value) const;
    void SetIndexBoolMember(TEntity& entity, int index, bool value) const;

private:
    // The property of column `index` when it has type T; null (or the strict error) otherwise.
    template <class T> T TEntity::*PropertyAt(int index) const;

    std::vector<MemberPointer<TEntity>> _properties;
};

// The column every table starts with: id, the entity's PrimaryIndex.
template <class TEntity> constexpr ColumnAttribute<TEntity> PrimaryIndexColumn()
{
    return MakeColumn<SqlType::Integer>("id", "1", &TEntity::PrimaryIndex);
}

template <class TEntity>
void EntityMeta<TEntity>::Setup(const TableAttribute& tableAttribute,
                                std::span<const ColumnAttribute<TEntity>> columnAttributes,
                                const StoreRuntimeContext& runtimeContext)
{
    std::vector<ColumnDescription> columns;
    _properties.clear();
    for (const auto& column : columnAttributes)
    {
        columns.push_back({column.Name, column.Type, column.Default,
                           std::holds_alternative<std::int64_t TEntity::*>(column.Property)});
        _properties.push_back(column.Property);
    }
    Bind(tableAttribute, columns, runtimeContext);
}

namespace detail
{
inline void AppendQuoted(const std::string& text, std::string& builder)
{
    builder += '\'';
    for (char c : text)
    {
        if (c == '\'')
        {
            builder += '\'';
        }
        builder += c;
    }
    builder += '\'';
}
} // namespace detail

template <class TEntity>
template <class TVisit>
void EntityMeta<TEntity>::VisitValues(const TEntity& entity, TVisit&& visit) const
{
    for (int index = 0; index < static_cast<int>(_properties.size()); ++index)
    {
        std::visit([&](auto member) { visit(index, entity.*member); }, _properties[index]);
    }
}

template <class TEntity>
template <class TVisit>
void EntityMeta<TEntity>::VisitMembers(TEntity& entity, TVisit&& visit) const
{
    for (int index = 0; index < static_cast<int>(_properties.size()); ++index)
    {
        std::visit([&](auto member) { visit(index, entity.*member); }, _properties[index]);
    }
}

template <class TEntity>
void EntityMeta<TEntity>::ToSQLData(const TEntity& entity, std::string& builder) const
{
    builder += '(';
    VisitValues(entity,
                [&](int index, const auto& value)
                {
                    using Value = std::decay_t<decltype(value)>;
                    if (index > 0)
                    {
                        builder += ',';
                    }
                    if constexpr (std::is_same_v<Value, std::string>)
                    {
                        detail::AppendQuoted(value, builder);
                    }
                    else if constexpr (std::is_same_v<Value, bool>)
                    {
                        builder += value ? "'1'" : "'0'";
                    }
                    else
                    {
                        // Floats in their shortest form that reads back as the same float.
                        fmt::format_to(std::back_inserter(builder), "{}", value);
                    }
                });
    builder += ')';
}

template <class TEntity> template <class T> T TEntity::*EntityMeta<TEntity>::PropertyAt(int index) const
{
    if (index >= 0 && index < static_cast<int>(_properties.size()))
    {
        if (auto* member = std::get_if<T TEntity::*>(&_properties[index]))
        {
            return *member;
        }
    }
    if (IsStrictMemberAccess())
    {
        ThrowInvalidColumnIndex(index);
    }
    return nullptr;
}

template <class TEntity>
long long EntityMeta<TEntity>::GetIndexLongMember(const TEntity& entity, int index) const
{
    if (IsWideInteger(index))
    {
        return entity.*PropertyAt<std::int64_t>(index);
    }
    auto member = PropertyAt<std::int32_t>(index);
    return member ? entity.*member : 0;
}

template <class TEntity>
double EntityMeta<TEntity>::GetIndexDoubleMember(const TEntity& entity, int index) const
{
    auto member = PropertyAt<float>(index);
    return member ? entity.*member : 0.0;
}

template <class TEntity>
std::optional<std::string> EntityMeta<TEntity>::GetIndexStringMember(const TEntity& entity, int index) const
{
    auto member = PropertyAt<std::string>(index);
    return member ? std::optional<std::string>(entity.*member) : std::nullopt;
}

template <class TEntity> bool EntityMeta<TEntity>::GetIndexBoolMember(const TEntity& entity, int index) const
{
    auto member = PropertyAt<bool>(index);
    return member ? entity.*member : false;
}

template <class TEntity>
void EntityMeta<TEntity>::SetIndexLongMember(TEntity& entity, int index, long long value) const
{
    if (IsWideInteger(index))
    {
        entity.*PropertyAt<std::int64_t>(index) = value;
    }
    else if (auto member = PropertyAt<std::int32_t>(index))
    {
        entity.*member = static_cast<std::int32_t>(value);
    }
}

template <class TEntity>
void EntityMeta<TEntity>::SetIndexDoubleMember(TEntity& entity, int index, double value) const
{
    if (auto member = PropertyAt<float>(index))
    {
        entity.*member = static_cast<float>(value);
    }
}

template <class TEntity>
void EntityMeta<TEntity>::SetIndexStringMember(TEntity& entity, int index, std::string value) const
{
    if (auto member = PropertyAt<std::string>(index))
    {
        entity.*member = std::move(value);
    }
}

template <class TEntity>
void EntityMeta<TEntity>::SetIndexBoolMember(TEntity& entity, int index, bool value) const
{
    if (auto member = PropertyAt<bool>(index))
    {
        entity.*member = value;
    }
}

} // namespace Tessel
