#include "data/MasterImporter.h"

#include "data/MasterDataException.h"
#include "data/MasterSheet.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
constexpr const char* RootKey = "gameMaster";
} // namespace

void MasterImporter::Import(MasterFile file, const MasterArchive& archive, MasterRowSink* sink)
{
    auto text = archive.ReadText();
    detail::JsonReader json([&text] { return text.Next(); }, archive.Source());
    Import(file, json, sink);
}

void MasterImporter::Import(MasterFile file, std::string_view text, std::string_view name,
                            MasterRowSink* sink)
{
    bool isRead = false;
    detail::JsonReader json(
        [&]
        {
            const auto piece = isRead ? std::string_view() : text;
            isRead = true;
            return piece;
        },
        std::string(name));
    Import(file, json, sink);
}

void MasterImporter::Import(MasterFile file, detail::JsonReader& json, MasterRowSink* sink)
{
    const auto limits = MasterLimits::FromSettings();
    json.SetMaxScalarBytes(limits.ValueBytes);
    _store.InTransaction(
        [&]
        {
            bool hasGameMaster = false;
            if (json.Peek() == detail::JsonKind::Object)
            {
                json.BeginObject();
                std::string key;
                while (json.NextMember(key))
                {
                    if (key == RootKey)
                    {
                        // With two it is unclear which one counts: the file is refused.
                        if (hasGameMaster)
                        {
                            throw MasterDataException(std::string("the root holds the key ") + RootKey +
                                                      " twice");
                        }
                        ImportGameMaster(file, json, limits, sink);
                        hasGameMaster = true;
                    }
                    else
                    {
                        json.SkipValue();
                    }
                }
            }
            else
            {
                json.SkipValue();
            }
            json.ExpectEnd();
            if (!hasGameMaster)
            {
                throw MasterDataException(std::string("root key is not found, invalid json. key : ") +
                                          RootKey);
            }
        });
    if (sink)
    {
        sink->Commit();
    }
}

void MasterImporter::ImportGameMaster(MasterFile file, detail::JsonReader& json, const MasterLimits& limits,
                                      MasterRowSink* sink)
{
    const auto tables = MasterFileTables(_metas, file);
    std::vector<bool> isWritten(tables.size(), false);
    std::uint64_t textBytes = 0;
    if (json.Peek() == detail::JsonKind::Object)
    {
        json.BeginObject();
        std::string key;
        while (json.NextMember(key))
        {
            std::size_t table = 0;
            while (table < tables.size() && tables[table]->TableName() != key)
            {
                ++table;
            }
            if (table == tables.size())
            {
                json.SkipValue();
                continue;
            }
            const auto& meta = *tables[table];
            if (isWritten[table])
            {
                throw MasterDataException(
                    fmt::format("{} holds the table {} twice", RootKey, meta.TableName()));
            }
            // The sheet replaces every row of its table.
            _store.Execute("DELETE FROM " + std::string(meta.TableName()) + ";");
            auto writer = _store.Writer(meta, ReplaceMode::SafeBatch);
            MasterSheet(meta, writer, limits, textBytes, sink).Read(json);
            writer.Finish();
            isWritten[table] = true;
        }
    }
    else
    {
        json.SkipValue();
    }
    for (std::size_t table = 0; table < tables.size(); ++table)
    {
        if (!isWritten[table])
        {
            throw MasterDataException("key is not found. key : " + std::string(tables[table]->TableName()));
        }
    }
}

} // namespace Tessel
