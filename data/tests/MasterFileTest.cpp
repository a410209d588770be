#include "data/DataModel.h"

#include "data/MasterDataException.h"
#include "data/MasterPacker.h"
#include "data/tests/support/TempFolder.h"
#include "engine/Files/Paths.h"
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
    MasterFileTest() { Engine::Paths::SetTemporaryCachePath(folder.Path() / "cache"); }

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
    EXPECT_EQ(log->Messages(), std::vector<std::string>{"Total bytes: " + std::to_string(text.size())});
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "cache"));
}

TEST_F(MasterFileTest, AnArchiveWithoutDataGivesNothingAndOneThatCannotBeReadFails)
{
    // Only the end-of-central-directory record: an archive of no entries.
    const std::vector<std::uint8_t> noEntries{'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0,
                                              0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(DataModel::GetUnzipData(noEntries), "");
    EXPECT_EQ(DataModel::GetUnzipData(Packed("")), "");

    std::string numbers;
    for (int i = 0; i < 2000; ++i)
    {
        numbers += std::to_string(i * 7919 % 10007) + ",";
    }
    auto truncated = Packed(numbers);
    truncated.resize(truncated.size() - 30);
    auto damaged = Packed(numbers);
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
