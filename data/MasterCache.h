#pragma once

#include "data/EntityStore.h"
#include "data/MasterRowSink.h"
#include "data/TableMetas.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace Tessel
{

// The rows of a group of master tables (one master file) in memory. The master-data
// synchronisation builds them from the rows it imports (Collector), and calls LoadAll when it
// imported nothing. Main thread only.
template <class TList> class MasterCache;

template <class... TEntity> class MasterCache<TableList<TEntity...>>
{
public:
    using Tables = TableList<TEntity...>;

    MasterCache(EntityStore& store, const TableMetas& metas) : _store(store), _metas(metas) {}

    // Forgets every row.
    void Clear() { _entities = {}; }

    // Reads every row of each table. On failure it throws and keeps the rows it held.
    void LoadAll()
    {
        std::tuple<std::vector<TEntity>...> loaded{_store.ExecuteSelect(_metas.template For<TEntity>())...};
        _entities = std::move(loaded);
    }

    template <class T> const std::vector<T>& Entities() const { return std::get<std::vector<T>>(_entities); }

    // Builds the rows of a file's import as they are written; on Commit the cache holds them, in
    // the order LoadAll reads them (by id), and the rows it held before are released.
    class Collector final : public MasterRowSink
    {
    public:
        explicit Collector(MasterCache& cache) : _cache(cache) {}

        void BeginTable(const TableMeta& meta) override
        {
            _endTable();
            (Select<TEntity>(meta) || ...);
        }
        void BeginRow() override { _beginRow(); }
        void SetLong(int index, long long value) override { _setLong(index, value); }
        void SetDouble(int index, double value) override { _setDouble(index, value); }
        void SetText(int index, std::string_view value) override { _setText(index, value); }
        void SetBool(int index, bool value) override { _setBool(index, value); }
        void Commit() override
        {
            _endTable();
            (SortById(std::get<std::vector<TEntity>>(_rows)), ...);
            _cache._entities = std::move(_rows);
            _rows = {};
        }

    private:
        template <class T> bool Select(const TableMeta& meta)
        {
            const auto& entityMeta = _cache._metas.template For<T>();
            if (&entityMeta != &meta)
            {
                return false;
            }
            auto& rows = std::get<std::vector<T>>(_rows);
            rows.clear();
            // The room a growing list keeps spare is given back once the table is read, so the
            // rows take no more memory than a reload's, which knows their count.
            _endTable = [&rows] { rows.shrink_to_fit(); };
            _beginRow = [&rows] { rows.emplace_back(); };
            _setLong = [&rows, &entityMeta](int index, long long value)
            { entityMeta.SetIndexLongMember(rows.back(), index, value); };
            _setDouble = [&rows, &entityMeta](int index, double value)
            { entityMeta.SetIndexDoubleMember(rows.back(), index, value); };
            _setText = [&rows, &entityMeta](int index, std::string_view value)
            { entityMeta.SetIndexStringMember(rows.back(), index, std::string(value)); };
            _setBool = [&rows, &entityMeta](int index, bool value)
            { entityMeta.SetIndexBoolMember(rows.back(), index, value); };
            return true;
        }

        template <class T> static void SortById(std::vector<T>& rows)
        {
            const auto byId = [](const T& a, const T& b) { return a.PrimaryIndex < b.PrimaryIndex; };
            if (!std::is_sorted(rows.begin(), rows.end(), byId))
            {
                std::sort(rows.begin(), rows.end(), byId);
            }
        }

        MasterCache& _cache;
        std::tuple<std::vector<TEntity>...> _rows;
        std::function<void()> _endTable = [] {};
        std::function<void()> _beginRow;
        std::function<void(int, long long)> _setLong;
        std::function<void(int, double)> _setDouble;
        std::function<void(int, std::string_view)> _setText;
        std::function<void(int, bool)> _setBool;
    };

private:
    EntityStore& _store;
    const TableMetas& _metas;
    std::tuple<std::vector<TEntity>...> _entities;
};

using VersionCache = MasterCache<VersionTables>;
using OutgameCache = MasterCache<OutgameTables>;
using IngameCache = MasterCache<IngameTables>;
using GachaCache = MasterCache<GachaTables>;

} // namespace Tessel
