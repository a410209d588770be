#include "delivery/Store/HashedFileWriter.h"

#include "engine/tests/support/ProcessRun.h"
#include "engine/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include <fcntl.h>
#include <unistd.h>

using namespace Courier;

namespace
{
int Create(const std::filesystem::path& file)
{
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

std::vector<std::uint8_t> Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's SHA-256 as the system's sha256sum prints it.
std::string Sha256Sum(const std::filesystem::path& file, const std::filesystem::path& scratch)
{
    auto result = Tessel::Testing::RunProcess({"sha256sum", "-b", file.string()}, "", scratch);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out.substr(0, 64);
}
} // namespace

// Files of several times the ring, given in blocks of odd sizes (single bytes, blocks larger than
// the ring), are written whole and hashed as sha256sum hashes them; one writer serves one file
// after another, including an empty one.
TEST(HashedFileWriterTest, WritesAndHashesFileAfterFileThroughTheRing)
{
    TemporaryFolder folder;
    std::mt19937_64 random(7);
    HashedFileWriter writer;
    const std::vector<std::vector<std::size_t>> files = {
        {1, 3, 65536, 131071, HashedFileWriter::RingBytes + 17, 5, HashedFileWriter::RingBytes * 2},
        {},
        {HashedFileWriter::RingBytes - 1, 1, 1, HashedFileWriter::RingBytes},
    };
    for (std::size_t f = 0; f < files.size(); ++f)
    {
        auto path = folder.Path() / ("file" + std::to_string(f));
        int fd = Create(path);
        ASSERT_GE(fd, 0);
        writer.Begin(fd);
        std::vector<std::uint8_t> all;
        for (auto size : files[f])
        {
            std::vector<std::uint8_t> block(size);
            for (auto& byte : block)
            {
                byte = static_cast<std::uint8_t>(random());
            }
            writer.Append(block);
            all.insert(all.end(), block.begin(), block.end());
        }
        auto result = writer.Finish();
        ::close(fd);
        EXPECT_EQ(result.writeError, "") << f;
        EXPECT_EQ(Contents(path), all) << f;
        EXPECT_EQ(result.sha256Hex, Sha256Sum(path, folder.Path())) << f;
    }
    // The standard value of the empty input, computed outside the project.
    int fd = Create(folder.Path() / "empty");
    writer.Begin(fd);
    EXPECT_EQ(writer.Finish().sha256Hex, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    ::close(fd);
}

// A file that cannot be written reports the system's reason and drops later blocks; an abandoned
// file (a cancelled download) leaves the writer free for the next file, whose hash is its own.
TEST(HashedFileWriterTest, AWriteErrorIsReportedAndAnAbandonedFileFreesTheWriter)
{
    TemporaryFolder folder;
    HashedFileWriter writer;
    auto path = folder.Path() / "read-only";
    std::ofstream(path) << "x";
    int readOnly = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    writer.Begin(readOnly);
    std::vector<std::uint8_t> block(HashedFileWriter::RingBytes / 2, 0x5a);
    for (int i = 0; i < 6; ++i)
    {
        writer.Append(block);
    }
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(writer.Finish().writeError, "Bad file descriptor");
    ::close(readOnly);

    int abandoned = Create(folder.Path() / "abandoned");
    auto number = writer.Begin(abandoned);
    EXPECT_THROW(writer.Begin(abandoned), std::logic_error);
    writer.Append(block);
    writer.Abandon(number);
    writer.Abandon(number);
    ::close(abandoned);

    auto next = folder.Path() / "next";
    int fd = Create(next);
    writer.Begin(fd);
    writer.Append(std::vector<std::uint8_t>{'a', 'b', 'c'});
    auto result = writer.Finish();
    ::close(fd);
    EXPECT_EQ(result.writeError, "");
    EXPECT_EQ(result.sha256Hex, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Contents(next), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
}
