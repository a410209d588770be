#pragma once

#include <openssl/types.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

namespace Courier
{

// Appends blocks to an open file and hashes them (SHA-256) on a thread of its own, in the order
// they were given, so the thread that receives the blocks only copies each one into a ring of
// RingBytes. Append waits while the ring is full, so however fast blocks arrive, no more than
// RingBytes wait at a time. One writer serves one file after another (its thread and ring are
// kept), one at a time. The writer's thread only writes and hashes; it calls nothing of the
// engine. Every member is called from one thread (the main thread).
class HashedFileWriter
{
public:
    // Room for a whole large bundle, so that a download in flight rarely waits for the thread
    // while the others' threads still have blocks to work on.
    static constexpr std::size_t RingBytes = 1u << 20;

    struct Result
    {
        std::string sha256Hex;
        std::string writeError; // empty when every block was written
    };

    HashedFileWriter();
    // Drops what still waits and ends the thread.
    ~HashedFileWriter();
    HashedFileWriter(const HashedFileWriter&) = delete;
    HashedFileWriter& operator=(const HashedFileWriter&) = delete;

    // Starts a file and returns its number. The descriptor stays the caller's and must stay open
    // until Finish or Abandon returns. Throws std::logic_error while another file is open.
    std::uint64_t Begin(int fd);
    void Append(std::span<const std::uint8_t> block);
    // A write has failed; blocks appended from then on are dropped.
    bool Failed() const;
    // Waits until every block of the file is written and hashed; the file is then closed.
    Result Finish();
    // Drops what still waits of the file of that number, if it is still open, and waits until
    // the thread has let go of it.
    void Abandon(std::uint64_t file);

private:
    void Run();
    void WaitUntilDrained(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<std::uint8_t[]> _ring;
    EVP_MD_CTX* _hash;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    int _fd = -1;
    std::uint64_t _file = 0;
    bool _open = false;
    // Byte counts since the file began: [_consumed, _appended) of it wait in the ring.
    std::uint64_t _appended = 0;
    std::uint64_t _consumed = 0;
    bool _dropping = false;
    bool _failed = false;
    bool _stopping = false;
    std::string _writeError;
    std::thread _thread;
};

} // namespace Courier
