#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Tessel
{

// A data folder is held by one process (the game, or a tessel command) at a time.
class DataFolderInUseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The claim of a process on a data folder: an exclusive OS file lock (flock) on "tessel.lock" in
// the folder, which the kernel releases when the process ends, however it ends. The file names
// the holder (program and process id) for the message a second process gets. Main thread only.
class DataFolderLock
{
public:
    static constexpr const char* FileName = "tessel.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Claims the folder (made when missing); nothing when this lock already holds it, and the
    // folder it held before is released when it is another one. Throws DataFolderInUseError
    // "the data folder DIR is in use by PROGRAM (process PID); close it first" when another
    // process holds it, std::runtime_error when the lock file cannot be opened.
    void Acquire(const std::filesystem::path& folder);
    void Release();
    bool IsHeld() const { return _fd >= 0; }
    const std::filesystem::path& Folder() const { return _folder; }

private:
    int _fd = -1;
    std::filesystem::path _folder;
};

} // namespace Tessel
