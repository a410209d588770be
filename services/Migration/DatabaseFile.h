#pragma once

#include <filesystem>
#include <string_view>

namespace Tessel
{

// Whole-file operations on the encrypted local database, with its key. Failures throw
// std::runtime_error naming the file and SQLite's message, never the key.
class DatabaseFile
{
public:
    // Copies the database into a new file through SQLite's backup interface: a consistent
    // snapshot (a write transaction in progress is never half in it), encrypted with the same key.
    static void Snapshot(const std::filesystem::path& source, const std::filesystem::path& destination,
                         std::string_view key);
    // Opens the file with the key and runs SQLite's integrity check: a file that is not a
    // database, belongs to another key or is damaged fails.
    static void Verify(const std::filesystem::path& file, std::string_view key);
};

} // namespace Tessel
