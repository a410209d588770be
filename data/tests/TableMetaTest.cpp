/*
 * Checks the SQL text and the column access that the table metas derive from their column
 * descriptions, without opening a database. A meta has to be bound through Setup first; Bound does
 * this for a single one and TableMetas::BindAll for the whole set. The generated statements are
 * compared as exact text, spacing and defaults included. The later tests cover reading and writing
 * entities by column index, and how strict and lax binding differ when the index or type does not
 * fit.
 */
#include "data/TableMetas.h"

#include "data/DatabaseException.h"

#include <gtest/gtest.h>

#include <set>

using namespace Tessel;

namespace
{
// The strict flag decides what a wrong column access does: strict throws, lax reads an empty value
// and ignores writes.
template <class TMeta> TMeta Bound(bool strict = true)
{
    TMeta meta;
    meta.Setup(TMeta::Table, TMeta::Columns, StoreRuntimeContext{strict});
    return meta;
}
} // namespace

TEST(TableMetaTest, PlayerAnnounceStatements)
{
    auto meta = Bound<PlayerAnnounceMeta>();
    // Ends in a blank after VALUES, so the tuples written by ToSQLData can be appended directly.
    EXPECT_EQ(meta.ReplaceSQLTemplate(), "REPLACE INTO player_announce (id,announce_id,is_read) VALUES ");
    EXPECT_EQ(meta.SelectSQL(), "SELECT * FROM player_announce;");
    EXPECT_EQ(meta.SelectSQLFirst(), "SELECT * FROM player_announce limit 1;");
    EXPECT_EQ(meta.TableInfoSQL(), "pragma table_info(player_announce);");
    EXPECT_EQ(meta.CreateTableSQL(),
              "CREATE TABLE player_announce (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,"
              "announce_id INTEGER NOT NULL DEFAULT 0,is_read BOOLEAN NOT NULL DEFAULT 0);");
    EXPECT_EQ(meta.AlterTableSQLTemplate(), "ALTER TABLE player_announce ADD COLUMN ");
}

TEST(TableMetaTest, CreateStatementsKeepTheSpacingOfEachKindOfTable)
{
    struct Case
    {
        std::string created;
        std::string expected;
    };
    // SQL gives the doubled blanks no meaning, so these cases pin the text itself. The spelling of
    // defaults varies as well: a boolean may default to 0, false or true depending on the table.
    const Case cases[] = {
        // master: two blanks before NOT NULL, REAL included
        {Bound<BossThrowEntityMeta>().CreateTableSQL(),
         "CREATE TABLE boss_throw (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,throw_id INTEGER  NOT NULL "
         "DEFAULT 0,"
         "piece_type TEXT  NOT NULL DEFAULT '',percent REAL  NOT NULL DEFAULT 0);"},
        {Bound<StageEntityMeta>().CreateTableSQL(),
         "CREATE TABLE stage (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,stage_id INTEGER  NOT NULL DEFAULT 0,"
         "power INTEGER  NOT NULL DEFAULT 0,chara_id INTEGER  NOT NULL DEFAULT 0,is_difficult BOOLEAN  NOT "
         "NULL "
         "DEFAULT false,json_path TEXT  NOT NULL DEFAULT '');"},
        // player: one blank; text defaults '0'; boolean true
        {Bound<PlayerEquipFurnitureMeta>().CreateTableSQL(),
         "CREATE TABLE player_equip_furniture (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,furniture_slot TEXT "
         "NOT "
         "NULL DEFAULT '0',series_id INTEGER NOT NULL DEFAULT 0,furniture_id INTEGER NOT NULL DEFAULT "
         "0,is_new "
         "BOOLEAN NOT NULL DEFAULT true);"},
        // player_option: two blanks for its REAL and BOOLEAN columns only
        {Bound<PlayerOptionMeta>().CreateTableSQL(),
         "CREATE TABLE player_option (id INTEGER PRIMARY KEY NOT NULL DEFAULT 1,character_list_order INTEGER "
         "NOT "
         "NULL DEFAULT 0,bgm_volume REAL  NOT NULL DEFAULT 0,se_volume REAL  NOT NULL DEFAULT "
         "0,enable_vibration "
         "BOOLEAN  NOT NULL DEFAULT 0,enable_notice BOOLEAN  NOT NULL DEFAULT 0);"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.created, c.expected);
    }
}

TEST(TableMetaTest, GetColumnMetaSQLAppendsOneDefinitionWithALeadingBlank)
{
    auto meta = Bound<PlayerAnnounceMeta>();
    // Has no trailing blank, since the appended definition brings its own.
    std::string builder = "ALTER TABLE player_announce ADD COLUMN";
    // Column indexes count from 0, so 2 is the third column, is_read.
    meta.GetColumnMetaSQL(2, builder);
    EXPECT_EQ(builder, "ALTER TABLE player_announce ADD COLUMN is_read BOOLEAN NOT NULL DEFAULT 0");
    // The table has three columns, so 3 is the first index past the end. Even under strict binding
    // this method leaves the text alone and does not throw, unlike the index accessors tested
    // below.
    for (int pastTheEnd : {3, -1})
    {
        std::string untouched = "x";
        meta.GetColumnMetaSQL(pastTheEnd, untouched);
        EXPECT_EQ(untouched, "x");
    }
    std::string master;
    Bound<AnnounceEntityMeta>().GetColumnMetaSQL(1, master);
    EXPECT_EQ(master, " announce_id INTEGER  NOT NULL DEFAULT 0");
}

TEST(TableMetaTest, ToSQLDataWritesOneTupleInColumnOrder)
{
    auto meta = Bound<BossThrowEntityMeta>();
    BossThrowEntity entity;
    entity.PrimaryIndex = 7;
    entity.ThrowId = -3;
    entity.PieceType = "it's 'red', \"big\"";
    entity.Percent = 0.1f;
    std::string builder = "VALUES ";
    meta.ToSQLData(entity, builder);
    // Single quotes are doubled as SQL requires, while double quotes stay as they are. The float
    // is written in its short form, 0.1, and not as the 0.10000000149 it becomes when widened to
    // double.
    EXPECT_EQ(builder, "VALUES (7,-3,'it''s ''red'', \"big\"',0.1)");

    auto announce = Bound<PlayerAnnounceMeta>();
    PlayerAnnounce read;
    read.IsRead = true;
    std::string tuples;
    announce.ToSQLData(read, tuples);
    announce.ToSQLData(PlayerAnnounce{}, tuples);
    // Booleans are written as quoted digits. No comma is put between the tuples, so a caller
    // joining several rows has to add the separators.
    EXPECT_EQ(tuples, "(1,0,'1')(1,0,'0')");
}

TEST(TableMetaTest, EntitiesStartAtTheColumnDefaults)
{
    PlayerBonusStage stage;
    EXPECT_EQ(stage.PrimaryIndex, 1);
    EXPECT_TRUE(stage.IsAnnounced);
    EXPECT_EQ(stage.Score, 0);
    PlayerAccount account;
    // Two text fields of one entity start differently, so the default belongs to the column and
    // not to its type.
    EXPECT_EQ(account.UserId, "0");
    EXPECT_EQ(account.NickName, "");
    EXPECT_FALSE(Gacha::GachaBaseEntity{}.BannerImg.size());
    EXPECT_FALSE(PlayerFurnitureComplete{}.IsReceive);
}

TEST(TableMetaTest, IndexAccessorsReadAndWriteTheColumnProperty)
{
    auto meta = Bound<BossThrowEntityMeta>();
    BossThrowEntity entity;
    meta.SetIndexLongMember(entity, 0, 9);
    meta.SetIndexLongMember(entity, 1, 4);
    meta.SetIndexStringMember(entity, 2, "Bomb");
    // 0.25 has an exact binary form, so it survives storage in a float and compares equal as a
    // double; 0.1 would not.
    meta.SetIndexDoubleMember(entity, 3, 0.25);
    EXPECT_EQ(entity.PrimaryIndex, 9);
    EXPECT_EQ(meta.GetIndexLongMember(entity, 1), 4);
    EXPECT_EQ(meta.GetIndexStringMember(entity, 2), "Bomb");
    EXPECT_EQ(meta.GetIndexDoubleMember(entity, 3), 0.25);

    auto announce = Bound<PlayerAnnounceMeta>();
    PlayerAnnounce row;
    announce.SetIndexBoolMember(row, 2, true);
    EXPECT_TRUE(announce.GetIndexBoolMember(row, 2));
}

TEST(TableMetaTest, StrictAccessToAColumnOfAnotherTypeOrPastTheEndThrows)
{
    // Both metas work on the same row, so each access can be tried under either rule.
    auto strict = Bound<PlayerAnnounceMeta>(true);
    auto lax = Bound<PlayerAnnounceMeta>(false);
    PlayerAnnounce row;
    row.AnnounceId = 5;
    row.IsRead = true;

    struct Case
    {
        int index;
        // Takes the meta as a parameter so that the same access runs strict first and lax second.
        std::function<void(const PlayerAnnounceMeta&)> access;
    };
    // The expectations inside the calls describe the lax result; under strict binding the accessor
    // throws before they are evaluated. The indexes 5 and -1 lie outside the three columns, while
    // 1 and 2 exist but hold another type than the one asked for.
    const Case cases[] = {
        {5, [&](const PlayerAnnounceMeta& m) { EXPECT_EQ(m.GetIndexLongMember(row, 5), 0); }},
        {2, [&](const PlayerAnnounceMeta& m) { EXPECT_EQ(m.GetIndexLongMember(row, 2), 0); }},
        {1, [&](const PlayerAnnounceMeta& m) { EXPECT_EQ(m.GetIndexStringMember(row, 1), std::nullopt); }},
        {1, [&](const PlayerAnnounceMeta& m) { EXPECT_FALSE(m.GetIndexBoolMember(row, 1)); }},
        {-1, [&](const PlayerAnnounceMeta& m) { EXPECT_EQ(m.GetIndexDoubleMember(row, -1), 0.0); }},
        {2, [&](const PlayerAnnounceMeta& m) { m.SetIndexStringMember(row, 2, "x"); }},
        {1, [&](const PlayerAnnounceMeta& m) { m.SetIndexBoolMember(row, 1, false); }},
    };
    for (const auto& c : cases)
    {
        try
        {
            c.access(strict);
            ADD_FAILURE() << "strict access to column " << c.index << " did not throw";
        }
        catch (const DatabaseException& e)
        {
            EXPECT_EQ(std::string(e.what()),
                      "column index is invalid on player_announce, index : " + std::to_string(c.index));
        }
        // An exception here would leave the loop and fail the test, so this also proves that lax
        // access does not throw.
        c.access(lax);
    }
    EXPECT_EQ(row.AnnounceId, 5); // lax writes of the wrong type were ignored
    EXPECT_TRUE(row.IsRead);
}

TEST(TableMetaTest, EveryTableIsBoundWithAUniqueNameAndFindable)
{
    TableMetas metas;
    metas.BindAll({});
    // Holds views into the names, not copies; the metas are declared first and so outlive the set.
    std::set<std::string_view> names;
    for (const auto* meta : metas.All())
    {
        EXPECT_TRUE(meta->IsBound());
        // insert reports false when the name is already present, which would mean two tables share
        // it.
        EXPECT_TRUE(names.insert(meta->TableName()).second) << meta->TableName();
        // Compares pointers: the lookup has to return the very object listed, not an equal one.
        EXPECT_EQ(metas.Find(meta->TableName()), meta);
    }
    EXPECT_EQ(metas.Find("no_such_table"), nullptr);
    // Table names cannot be worked out from the type names: PlayerItem maps to the plural
    // player_items, and PatternEntity to plain pattern.
    EXPECT_EQ(metas.For<PlayerItem>().TableName(), "player_items");
    EXPECT_EQ(metas.For<Gacha::PatternEntity>().TableName(), "pattern");
    EXPECT_TRUE(metas.For<PlayerInfo>().IsSingle());
    EXPECT_FALSE(metas.For<PlayerStage>().IsSingle());
}
