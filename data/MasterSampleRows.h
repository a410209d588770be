#pragma once

#include "data/TableMetas.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Tessel
{

// The bulk rows of the sample master data, generated from a seed so that the same seed always
// gives the same rows: the tables a live game fills in the thousands get plausible rows of the
// kind the hand-written ones show, so the database of a first start has a real game's size.
//   word              texts of past events and story lines ("event_2021_03_mission_07_title", ...)
//   ng_word           words of the nickname filter
//   mission           missions of past events (2021 to 2023, before every hand-written row's
//                     start), so they are never open and no screen lists them
//   fluffer_exp_table experience curves of levels 1 to 100, tables 100 and up, which no
//                     hand-written character names
// Generated rows take ids from FirstId up; hand-written rows keep the ids below it. They name no
// stage, character, furniture or picture, so nothing a gacha, a map or a screen hands out changes.
class MasterSampleRows
{
public:
    static constexpr std::int32_t FirstId = 100000;

    MasterSampleRows(const TableMetas& metas, std::uint32_t seed) : _metas(metas), _seed(seed) {}

    // Appends the generated rows to the sources, by table name ({"columns": [...], "rows": [...]}
    // as read from the source files, their columns already checked). A hand-written row of a
    // generated table with an id of FirstId or more is refused (MasterDataException naming the
    // table and the id).
    void AddTo(std::map<std::string, nlohmann::json>& sources) const;

private:
    const TableMetas& _metas;
    std::uint32_t _seed;
};

} // namespace Tessel
