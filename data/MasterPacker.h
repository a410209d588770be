#pragma once

#include "data/MasterFile.h"
#include "data/MasterFileCipher.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessel
{

// Builds the master files from sheet sources, in the format the client reads: a zip archive
// whose one entry "<name>.json" is the scrambled JSON text {"gameMaster": {table: sheet, ...}},
// each sheet [column types, column names, row, row, ...].
//
// A source folder holds one "<table>.json" per master table (other files are ignored), each
// {"columns": ["id", ...], "rows": [[values], ...]}. A source is refused (MasterDataException
// naming the file) when it is not such an object, is not a master table, its columns are not
// exactly the table's columns in table order, a value does not fit its column, or two rows share
// an id; a table without a source is refused too.
class MasterPacker
{
public:
    explicit MasterPacker(MasterFileCipher cipher) : _cipher(cipher) {}

    struct PackedFile
    {
        MasterFile File;
        std::filesystem::path Path;
        // Rows per table, in the file's table order.
        std::vector<std::pair<std::string, std::size_t>> Rows;
    };

    // Checks every source, then writes "<name>.json.encrypted.zip" of each master file into
    // outDir (created when missing). Nothing is written when a source is refused. With a seed,
    // the bulk rows of MasterSampleRows are added to the sources first.
    std::vector<PackedFile> PackDirectory(const std::filesystem::path& sourceDir,
                                          const std::filesystem::path& outDir,
                                          std::optional<std::uint32_t> sampleSeed = std::nullopt) const;

    // Writes one master file holding the JSON text; entryName is the archive entry's name.
    void WriteFile(std::string_view jsonText, std::string_view entryName,
                   const std::filesystem::path& path) const;

private:
    MasterFileCipher _cipher;
};

} // namespace Tessel
