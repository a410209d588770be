/*
 * Compares the project's PBKDF2-HMAC-SHA1 with OpenSSL's, then checks the raw key it yields
 * against SQLCipher itself. A file keyed by the library from a passphrase must open with the raw
 * key derived from that file and the same passphrase. The last test covers the inputs for which no
 * raw key is given, so that the caller has to hand the passphrase to the library.
 */
#include "data/DatabaseKeyDerivation.h"

#include "data/tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <fstream>

using namespace Tessel;

namespace
{
std::array<std::uint8_t, DatabaseKeyDerivation::KeyBytes> OpenSslPbkdf2(std::string_view passphrase,
                                                                        std::string_view salt, int iterations)
{
    std::array<std::uint8_t, DatabaseKeyDerivation::KeyBytes> key{};
    PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), static_cast<int>(passphrase.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                           iterations, static_cast<int>(key.size()), key.data());
    return key;
}

std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Opens the file with sqlite3_key and counts its tables; -1 when the key does not open it.
int CountTables(const std::filesystem::path& file, const std::string& key, const char* create = nullptr)
{
    // The count starts at -1 and changes just when the query yields a row. sqlite3_key does not
    // report a wrong passphrase; that shows at the first read of the file, here the query on
    // sqlite_master.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    // Runs after the key is set, so a new file is encrypted with that key from its first page.
    if (create)
    {
        sqlite3_exec(db, create, nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master;", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        count = sqlite3_column_int(statement, 0);
    }
    // Has to come before the close, which refuses while a statement is open. Finalizing the null
    // statement of a failed prepare does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}
} // namespace

TEST(DatabaseKeyDerivationTest, MatchesOpenSslForEveryPassphraseLengthAndRoundCount)
{
    // HMAC-SHA1 works on blocks of 64 bytes: a passphrase of 64 is used as it is, while one of 100
    // is hashed to 20 bytes first. The two lengths take different paths.
    const std::string longPassphrase(100, 'k');
    const std::string blockPassphrase(64, 'b');
    const struct
    {
        std::string_view passphrase;
        std::string_view salt;
        int iterations;
    } cases[] = {
        {"password", "salt", 1},
        {"password", "salt", 2},
        {"unit-test-key", "0123456789abcdef", 1000},
        {blockPassphrase, "0123456789abcdef", 3},
        {longPassphrase, "0123456789abcdef", 3},
        {"", "0123456789abcdef", 2},
        {"unit-test-key", "\x00\xff\x10salt-with-bytes", DatabaseKeyDerivation::Iterations},
    };
    for (bool shaInstructions : {true, false})
    {
        for (const auto& c : cases)
        {
            EXPECT_EQ(DatabaseKeyDerivation::Pbkdf2HmacSha1(c.passphrase, Bytes(c.salt), c.iterations,
                                                            shaInstructions),
                      OpenSslPbkdf2(c.passphrase, c.salt, c.iterations))
                << c.passphrase.size() << " bytes, " << c.iterations << " rounds, SHA instructions "
                << shaInstructions;
        }
    }
    // RFC 6070: "password", "salt", 4096 rounds begins 4b007901b765489abead49d926f721d065a429c1.
    auto rfc = DatabaseKeyDerivation::Pbkdf2HmacSha1("password", Bytes("salt"), 4096);
    // PBKDF2 builds its output from separate blocks of 20 bytes with SHA-1, so a longer key for
    // the same input begins with these 20.
    std::string hex;
    for (std::size_t i = 0; i < 20; ++i)
    {
        hex += fmt::format("{:02x}", rfc[i]);
    }
    EXPECT_EQ(hex, "4b007901b765489abead49d926f721d065a429c1");
}

TEST(DatabaseKeyDerivationTest, TheRawKeyOpensAFileThatTheLibraryKeyedFromThePassphrase)
{
    Testing::TempFolder folder;
    auto file = folder.Path() / "keyed.db";
    ASSERT_EQ(CountTables(file, "a passphrase", "CREATE TABLE t (x); CREATE TABLE u (y);"), 2);

    auto raw = DatabaseKeyDerivation::RawKeyFor(file, "a passphrase");
    ASSERT_TRUE(raw);
    // Two hex digits for each key byte, plus the three characters of the enclosing x''.
    EXPECT_EQ(raw->size(), 2 * DatabaseKeyDerivation::KeyBytes + 3);
    EXPECT_EQ(CountTables(file, *raw), 2);
    // Another passphrase still gives a raw key, since the derivation cannot tell that it is wrong;
    // the file then fails to open with it.
    EXPECT_EQ(CountTables(file, *DatabaseKeyDerivation::RawKeyFor(file, "another passphrase")), -1);
}

TEST(DatabaseKeyDerivationTest, LeavesTheDerivationToTheLibraryWithoutASaltOrAPassphrase)
{
    Testing::TempFolder folder;
    auto shortFile = folder.Path() / "short.db";
    // One byte short of the 16-byte salt at the start of an encrypted file.
    std::ofstream(shortFile, std::ios::binary) << "fifteen bytes!!";
    const struct
    {
        std::filesystem::path file;
        std::string_view passphrase;
    } cases[] = {
        {folder.Path() / "missing.db", "a passphrase"},
        {shortFile, "a passphrase"},
        {shortFile.parent_path(), "a passphrase"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(DatabaseKeyDerivation::RawKeyFor(c.file, c.passphrase)) << c.file;
    }
    // Eight more bytes make 23, enough for a salt. The content need not be a database, as the
    // derivation just needs the salt.
    std::ofstream(shortFile, std::ios::binary | std::ios::app) << "and more";
    EXPECT_TRUE(DatabaseKeyDerivation::RawKeyFor(shortFile, "a passphrase"));
    EXPECT_FALSE(DatabaseKeyDerivation::RawKeyFor(shortFile, ""));
    // A passphrase already in the x'' form of a raw key is not derived again.
    EXPECT_FALSE(DatabaseKeyDerivation::RawKeyFor(shortFile, "x'00112233'"));
}
