/*
 * Runs the same seeks and reads over a file-backed and an in-memory stream through their shared
 * base class, so both must agree on short reads and range errors. Two failures specific to the
 * file stream follow.
 */
#include "engine/Files/FileStream.h"
#include "engine/Files/MemoryStream.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Engine;

TEST(StreamTest, MemoryAndFileStreamsReadSeekAndWriteAlike)
{
    auto file = std::filesystem::temp_directory_path() / ("tessel-stream-" + std::to_string(::getpid()));
    std::vector<std::uint8_t> data{1, 2, 3, 4, 5, 6, 7, 8};
    {
        // The scope destroys the writer before the file is opened again for reading.
        FileStream out(file, FileStream::Mode::Create);
        out.Write(data, 0, data.size());
    }
    FileStream fileStream(file, FileStream::Mode::Read);
    MemoryStream memoryStream(data);
    for (Stream* stream : std::initializer_list<Stream*>{&fileStream, &memoryStream})
    {
        EXPECT_EQ(stream->Length(), 8);
        std::vector<std::uint8_t> buffer(6, 0);
        EXPECT_EQ(stream->Seek(-3, SeekOrigin::End), 5);
        // From position 8 - 3 = 5 only bytes 6, 7 and 8 are left, and they land from index 2.
        EXPECT_EQ(stream->Read(buffer, 2, 4), 3u) << "a read at the end is short";
        EXPECT_EQ(buffer, (std::vector<std::uint8_t>{0, 0, 6, 7, 8, 0}));
        EXPECT_EQ(stream->Read(buffer, 0, 4), 0u);
        // Offset 4 plus count 3 is 7, past the buffer's 6 bytes, so this throws even with nothing
        // left to read.
        EXPECT_THROW(stream->Read(buffer, 4, 3), std::out_of_range);
        EXPECT_THROW(stream->Seek(-1, SeekOrigin::Begin), std::out_of_range);
    }
    EXPECT_THROW(fileStream.Write(data, 0, 1), std::logic_error);
    EXPECT_THROW(FileStream(file / "missing", FileStream::Mode::Read), std::runtime_error);
    std::filesystem::remove(file);
}
