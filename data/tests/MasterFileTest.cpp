/*
 * Packs texts into archives and reads them back through DataModel::GetUnzipData, which opens the
 * archive, takes the first entry and unscrambles it. Packed writes the archive with the key from
 * the settings and returns its bytes, which some tests then truncate, damage or patch before
 * reading. The cache folder lies inside the test's temporary folder, so that leftover scratch
 * files can be seen. The entry limit is a shared setting and has to be reset by the test that
 * changes it.
 */
#include "data/DataModel.h"

#include "data/MasterDataException.h"
#include "data/MasterPacker.h"
#include "data/tests/support/TempFolder.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Settings.h"
#include "engine/Log/TestLogSink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Tessel;
using ::testing::HasSubstr;

namespace
{
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

// Reading master files: the archive, the first entry and the cipher.
class MasterFileTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the folder exists when its path is used.
    MasterFileTest() { Engine::Paths::SetTemporaryCachePath(folder.Path() / "cache"); }

    // Scrambles the text, stores it as the entry "version.json" and returns the archive's bytes.
    // Each call uses the same file.zip, so the bytes are read back at once.
    std::vector<std::uint8_t> Packed(const std::string& text)
    {
        const auto path = folder.Path() / "file.zip";
        MasterPacker(MasterFileCipher::FromSettings()).WriteFile(text, "version.json", path);
        return ReadBytes(path);
    }

    Testing::TempFolder folder;
    Engine::ScopedTestLog log;
};

TEST_F(MasterFileTest, TheFirstEntryIsUnscrambledAndTheScratchFileRemoved)
{
    const std::string text = R"({"gameMaster":{"word":[[],["id","text"],[1,"ふわふわ"]]}})";
    EXPECT_EQ(DataModel::GetUnzipData(Packed(text)), text);
    // Exactly one message is logged, and it counts bytes, not characters.
    EXPECT_EQ(log->Messages(), std::vector<std::string>{"Total bytes: " + std::to_string(text.size())});
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "cache"));
}

TEST_F(MasterFileTest, AnArchiveWithoutDataGivesNothingAndOneThatCannotBeReadFails)
{
    // Only the end-of-central-directory record: an archive of no entries.
    const std::vector<std::uint8_t> noEntries{'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0,
                                              0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0};
    // An archive of no entries and an entry of no bytes both give an empty text and do not throw,
    // unlike the input of zero bytes below.
    EXPECT_EQ(DataModel::GetUnzipData(noEntries), "");
    EXPECT_EQ(DataModel::GetUnzipData(Packed("")), "");

    std::string numbers;
    // The remainders jump about, so the digits compress poorly and the entry's data fills most of
    // the archive.
    for (int i = 0; i < 2000; ++i)
    {
        numbers += std::to_string(i * 7919 % 10007) + ",";
    }
    auto truncated = Packed(numbers);
    // Without an archive comment the closing record is 22 bytes long, so cutting 30 takes all of
    // it.
    truncated.resize(truncated.size() - 30);
    auto damaged = Packed(numbers);
    // The middle byte lies in the compressed data. The headers stay intact, so the damage shows up
    // when the entry is read.
    damaged[damaged.size() / 2] ^= 0xFF;
    const std::string html = "<html>busy</html>";
    std::vector<std::uint8_t> notZip(html.begin(), html.end());
    std::vector<std::uint8_t> empty;

    for (const std::vector<std::uint8_t>* bytes : {&truncated, &damaged, &notZip, &empty})
    {
        EXPECT_THROW(DataModel::GetUnzipData(*bytes), MasterDataException);
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "cache"));
    }
}

TEST_F(MasterFileTest, TextCutIntoPiecesInsideCharactersReadsBackWhole)
{
    // Three- and four-byte characters cross every boundary of the pieces the entry is read in.
    std::string text;
    // The numbers gain digits as i grows, which keeps shifting the characters against the piece
    // boundaries.
    for (int i = 0; text.size() < 700'000; ++i)
    {
        text += i % 3 ? "ふわ" : "a😀";
        text += std::to_string(i);
    }
    EXPECT_EQ(DataModel::GetUnzipData(Packed(text)), text);
}

TEST_F(MasterFileTest, AnEntryLargerThanTheLimitIsRefusedBeforeItIsHeld)
{
    // A 1 KB archive whose headers claim an entry of 3 GiB.
    auto claimed = Packed(std::string(1000, 'x'));
    // Finds the first place where the signature stands, low byte first, and overwrites the four
    // size bytes at the given offset from it.
    const auto patch = [&](std::uint32_t signature, std::size_t offset)
    {
        for (std::size_t at = 0; at + 4 <= claimed.size(); ++at)
        {
            if (claimed[at] == (signature & 0xFF) && claimed[at + 1] == ((signature >> 8) & 0xFF) &&
                claimed[at + 2] == ((signature >> 16) & 0xFF) && claimed[at + 3] == (signature >> 24))
            {
                // 3 GiB is 0xC0000000, written as 00 00 00 C0; it still fits the unsigned 32-bit
                // field.
                const std::uint32_t size = 3u << 30;
                for (int i = 0; i < 4; ++i)
                {
                    claimed[at + offset + i] = static_cast<std::uint8_t>(size >> (8 * i));
                }
                return;
            }
        }
        FAIL() << "no header";
    };
    patch(0x04034b50, 22); // local file header: uncompressed size
    patch(0x02014b50, 24); // central directory: uncompressed size
    ASSERT_LT(claimed.size(), 2000u);
    try
    {
        DataModel::GetUnzipData(claimed);
        ADD_FAILURE() << "the entry was read";
    }
    catch (const MasterDataException& e)
    {
        EXPECT_THAT(e.what(),
                    HasSubstr("the master file: the master file's entry \"version.json\" holds more than "
                              "268435456 bytes (the setting master.maxEntryBytes): 3221225472 bytes"));
    }

    // An entry whose headers tell the truth, over a lower limit.
    Engine::Settings::Instance().Set("master.maxEntryBytes", 4096);
    const auto large = Packed(std::string(10'000, 'y'));
    // Exactly at the limit, which is still accepted.
    const auto small = std::string(4096, 'z');
    EXPECT_THAT([&] { DataModel::GetUnzipData(large); },
                ::testing::ThrowsMessage<MasterDataException>(HasSubstr("holds more than 4096 bytes")));
    EXPECT_EQ(DataModel::GetUnzipData(Packed(small)), small);
    // The limit outlives the test; at 4096 it would refuse the 700,000-byte text above.
    Engine::Settings::Instance().Set("master.maxEntryBytes", nullptr);
}
