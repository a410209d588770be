#pragma once

namespace Tessel
{

// A list of entity types, one per table.
template <class... TEntity> struct TableList
{
};

template <class... TLists> struct JoinTableLists;
template <class... A> struct JoinTableLists<TableList<A...>>
{
    using type = TableList<A...>;
};
template <class... A, class... B, class... TRest>
struct JoinTableLists<TableList<A...>, TableList<B...>, TRest...>
    : JoinTableLists<TableList<A..., B...>, TRest...>
{
};

namespace detail
{
// The descriptions expand into `void, A, B`: the leading void lets every entry start with a comma.
template <class TLeading, class... TEntity> using TableListAfter = TableList<TEntity...>;
} // namespace detail

// The metadata class of an entity (declared next to each entity, found by argument lookup).
template <class TEntity> using MetaOf = decltype(MetaTypeOf(static_cast<const TEntity*>(nullptr)));

} // namespace Tessel
