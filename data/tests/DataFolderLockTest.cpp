/*
 * Checks that one process at a time can claim a data folder, using real child processes made by
 * fork. One helper child claims a folder and keeps it until it is killed; another tries a single
 * claim and reports the outcome through its exit status. The parent takes the other side, with a
 * lock of its own or, in the last test, through the database model, whose connection carries the
 * claim.
 */
#include "data/DataFolderLock.h"

#include "data/DataModel.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Settings.h"
#include "engine/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Tessel
{
namespace
{

// A child process that claims the folder, tells the parent over a pipe, then waits to be
// killed, as a running game holds its folder until it ends.
class HoldingChild
{
public:
    explicit HoldingChild(const std::filesystem::path& folder)
    {
        // The parent's read on this pipe blocks until the child has the folder, so a test cannot
        // start its own claim too early.
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        _pid = ::fork();
        if (_pid == 0)
        {
            ::close(ready[0]);
            // This lock is not destroyed in the child, which either waits in the loop below or
            // leaves through _exit, where no destructors run. The claim therefore ends with the
            // process itself.
            DataFolderLock lock;
            lock.Acquire(folder);
            const char held = 'h';
            if (::write(ready[1], &held, 1) != 1)
            {
                ::_exit(2);
            }
            for (;;)
            {
                ::pause();
            }
        }
        ::close(ready[1]);
        // The parent has closed its own write end, so if the child dies before writing, read
        // returns 0 and the expectation fails instead of hanging.
        char held = 0;
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        ::close(ready[0]);
    }
    ~HoldingChild() { Kill(SIGKILL); }

    pid_t Pid() const { return _pid; }
    void Kill(int signal)
    {
        if (_pid > 0)
        {
            ::kill(_pid, signal);
            ::waitpid(_pid, nullptr, 0);
            // Marks the child as reaped: the destructor after an explicit Kill then does nothing,
            // rather than signal a process id that the system may have reused.
            _pid = -1;
        }
    }

private:
    pid_t _pid = -1;
};

// Whether a child process could claim the folder now.
bool AnotherProcessCanClaim(const std::filesystem::path& folder)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        DataFolderLock other;
        try
        {
            other.Acquire(folder);
        }
        catch (const DataFolderInUseError&)
        {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit status 0 means claimed and 1 means refused; a child ended by a signal also counts as
    // unable to claim.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(DataFolderLockTest, AFolderHeldByARunningProcessIsRefusedNamingFolderAndHolder)
{
    TemporaryFolder folder;
    // An older folder: a database and a stale lock file of an ended process are there already.
    std::ofstream(folder.Path() / "Master.db") << "kept";
    std::ofstream(folder.Path() / DataFolderLock::FileName) << "tessel (process 1)\n";
    HoldingChild child(folder.Path());

    DataFolderLock lock;
    try
    {
        lock.Acquire(folder.Path());
        FAIL() << "a held folder was claimed twice";
    }
    catch (const DataFolderInUseError& error)
    {
        const std::string message = error.what();
        EXPECT_NE(message.find(std::filesystem::weakly_canonical(folder.Path()).string()), std::string::npos)
            << message;
        // The stale file named process 1, so finding the child's id shows that the message names
        // the present holder.
        EXPECT_NE(message.find("(process " + std::to_string(child.Pid()) + ")"), std::string::npos)
            << message;
    }
    EXPECT_FALSE(lock.IsHeld());
    std::ifstream database(folder.Path() / "Master.db");
    std::string kept;
    database >> kept;
    EXPECT_EQ(kept, "kept");
}

TEST(DataFolderLockTest, TheClaimEndsWithTheProcessHoweverItEnds)
{
    // SIGKILL cannot be caught, so no cleanup code can run in the child before the claim has to be
    // free.
    for (const int signal : {SIGKILL, SIGTERM})
    {
        TemporaryFolder folder;
        HoldingChild child(folder.Path());
        child.Kill(signal);

        DataFolderLock lock;
        lock.Acquire(folder.Path());
        EXPECT_TRUE(lock.IsHeld()) << "after signal " << signal;
    }
}

TEST(DataFolderLockTest, OneProcessMovesItsClaimFromFolderToFolder)
{
    TemporaryFolder first;
    TemporaryFolder second;
    DataFolderLock lock;
    lock.Acquire(first.Path());
    lock.Acquire(first.Path()); // held already: no second claim on the same folder
    lock.Acquire(second.Path());

    // The first folder is free again for another process, the second is not.
    EXPECT_FALSE(AnotherProcessCanClaim(second.Path()));
    EXPECT_TRUE(AnotherProcessCanClaim(first.Path()));
}

TEST(DataFolderLockTest, TheDatabaseHoldsItsFolderFromConnectToCloseAndAcrossAReconnect)
{
    TemporaryFolder folder;
    Engine::Paths::SetPersistentDataPath(folder.Path());
    Engine::Settings::Instance().Set("database.key", "lock-test-key");
    auto& model = DataModel::Instance();
    model.ConnectDB();
    EXPECT_FALSE(AnotherProcessCanClaim(folder.Path()));
    model.Reconnect();
    EXPECT_FALSE(AnotherProcessCanClaim(folder.Path()));
    model.Close();
    EXPECT_TRUE(AnotherProcessCanClaim(folder.Path()));
    Engine::Settings::Instance().Set("database.key", nullptr);
}

} // namespace
} // namespace Tessel
