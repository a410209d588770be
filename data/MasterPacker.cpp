#include "data/MasterPacker.h"

#include "data/MasterAPI.h"
#include "data/MasterDataException.h"
#include "data/MasterSampleRows.h"
#include "data/MasterSheet.h"
#include "engine/Files/Paths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include <fstream>
#include <map>

namespace Tessel
{

namespace
{
using OrderedJson = nlohmann::ordered_json;

// A fixed time stamp for the archive entry, so the same sources give the same bytes.
constexpr time_t EntryTime = 1577836800; // 2020-01-01

nlohmann::json ReadSource(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw MasterDataException(fmt::format("{}: cannot be read", path.string()));
    }
    try
    {
        return nlohmann::json::parse(in);
    }
    catch (const nlohmann::json::exception& e)
    {
        throw MasterDataException(fmt::format("{}: not valid JSON: {}", path.string(), e.what()));
    }
}

// The sheet of one table from its source, checked by reading it back as the client does, into
// the table in the check database.
OrderedJson BuildSheet(const TableMeta& meta, const nlohmann::json& source, const std::filesystem::path& path,
                       EntityStore& check)
{
    const auto fail = [&](const std::string& why)
    { throw MasterDataException(fmt::format("{}: {}", path.string(), why)); };
    if (!source.is_object() || !source.contains("columns") || !source.contains("rows") ||
        !source["rows"].is_array())
    {
        fail(R"(expected {"columns": [names], "rows": [[values], ...]})");
    }
    std::vector<std::string> expected;
    std::vector<std::string> types;
    for (int index = 0; index < meta.ColumnCount(); ++index)
    {
        expected.emplace_back(meta.ColumnName(index));
        types.emplace_back(SqlTypeName(meta.ColumnType(index)));
    }
    if (source["columns"] != nlohmann::json(expected))
    {
        fail(fmt::format("the columns {} do not match table {}: {}", source["columns"].dump(),
                         meta.TableName(), nlohmann::json(expected).dump()));
    }

    nlohmann::json sheet = nlohmann::json::array({types, expected});
    for (const auto& row : source["rows"])
    {
        sheet.push_back(row);
    }
    const auto text = sheet.dump();
    bool isRead = false;
    detail::JsonReader json(
        [&]
        {
            const auto piece = isRead ? std::string_view() : std::string_view(text);
            isRead = true;
            return piece;
        },
        path.string());
    const auto limits = MasterLimits::FromSettings();
    json.SetMaxScalarBytes(limits.ValueBytes);
    try
    {
        check.CreateTable(meta);
        auto writer = check.Writer(meta, ReplaceMode::SafeBatch);
        std::uint64_t textBytes = 0;
        MasterSheet(meta, writer, limits, textBytes).Read(json);
        writer.Finish();
    }
    catch (const std::runtime_error& e)
    {
        fail(e.what());
    }
    return OrderedJson(sheet);
}
} // namespace

std::vector<MasterPacker::PackedFile>
MasterPacker::PackDirectory(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir,
                            std::optional<std::uint32_t> sampleSeed) const
{
    TableMetas metas;
    metas.BindAll({true});
    // Every sheet is read into a database in memory, as the client reads it.
    EntityStore check;
    check.Open(":memory:", DBConfigProvider(false, false, true), "");

    std::map<std::string, std::filesystem::path> sources;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(sourceDir, error))
    {
        const auto& path = item.path();
        if (item.is_regular_file() && path.extension() == ".json")
        {
            sources.emplace(path.stem().string(), path);
        }
    }
    if (error)
    {
        throw MasterDataException(
            fmt::format("{}: cannot list the folder: {}", sourceDir.string(), error.message()));
    }
    std::map<std::string, nlohmann::json> contents;
    for (const auto& [table, path] : sources)
    {
        contents.emplace(table, ReadSource(path));
    }
    if (sampleSeed)
    {
        MasterSampleRows(metas, *sampleSeed).AddTo(contents);
    }

    std::vector<std::pair<PackedFile, std::string>> files;
    for (auto file : AllMasterFiles)
    {
        PackedFile packed{
            file, outDir / (std::string(MasterFileName(file)) + std::string(MasterAPI::FileSuffix)), {}};
        OrderedJson gameMaster = OrderedJson::object();
        for (const auto* meta : MasterFileTables(metas, file))
        {
            const std::string table(meta->TableName());
            auto source = sources.find(table);
            if (source == sources.end())
            {
                throw MasterDataException(
                    fmt::format("{}: no source {}.json for table {}", sourceDir.string(), table, table));
            }
            auto sheet = BuildSheet(*meta, contents.at(table), source->second, check);
            packed.Rows.emplace_back(table, sheet.size() - 2);
            gameMaster[table] = std::move(sheet);
            sources.erase(source);
        }
        files.emplace_back(std::move(packed), OrderedJson{{"gameMaster", std::move(gameMaster)}}.dump());
    }
    if (!sources.empty())
    {
        throw MasterDataException(
            fmt::format("{}: no master table of that name", sources.begin()->second.string()));
    }

    Engine::Paths::EnsureDirectory(outDir);
    std::vector<PackedFile> written;
    for (auto& [packed, text] : files)
    {
        WriteFile(text, std::string(MasterFileName(packed.File)) + ".json", packed.Path);
        written.push_back(std::move(packed));
    }
    return written;
}

void MasterPacker::WriteFile(std::string_view jsonText, std::string_view entryName,
                             const std::filesystem::path& path) const
{
    const auto scrambled = _cipher.Apply(jsonText);
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
    {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw MasterDataException(fmt::format("{}: cannot be created: {}", path.string(), reason));
    }
    const auto fail = [&]
    {
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw MasterDataException(fmt::format("{}: cannot be written: {}", path.string(), reason));
    };
    zip_source_t* source = zip_source_buffer(archive, scrambled.data(), scrambled.size(), 0);
    if (!source)
    {
        fail();
    }
    const auto index = zip_file_add(archive, std::string(entryName).c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0)
    {
        zip_source_free(source);
        fail();
    }
    if (zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 0) != 0 ||
        zip_file_set_mtime(archive, index, EntryTime, 0) != 0 || zip_close(archive) != 0)
    {
        fail();
    }
}

} // namespace Tessel
