/*
 * Checks the data-folder lock within one process and across processes. Two lock objects on one
 * folder exclude each other, and the holder may lock again. The lock file left behind never blocks
 * a new holder. A child process killed while holding the lock frees it at once.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "core/lock_file.h"
#include "support/temp_program_folder.h"

namespace {

TEST(DataFolderLock, OneHolderAtATimeAndNeverStale)
{
    CTempProgramFolder folder;
    {
        CDataFolderLock first(folder.Path());
        CDataFolderLock second(folder.Path());
        EXPECT_EQ(first.Lock(), CDataFolderLock::State::Locked);
        // The second object waits at most the given 120 ms, then reports HeldByOther instead of
        // blocking.
        EXPECT_EQ(second.Lock(std::chrono::milliseconds(120)), CDataFolderLock::State::HeldByOther);
        EXPECT_EQ(first.Lock(), CDataFolderLock::State::Locked) << "taking it again is a no-op";
    }
    // The file stays behind; it is taken again at once.
    EXPECT_TRUE(folder.Exists(kLockFileName));
    CDataFolderLock after(folder.Path());
    EXPECT_EQ(after.Lock(), CDataFolderLock::State::Locked);

    // A path inside a folder that does not exist gives Unavailable, not HeldByOther.
    CDataFolderLock missing(folder.File("none", "no-such-folder"));
    EXPECT_EQ(missing.Lock(), CDataFolderLock::State::Unavailable);
}

// Another process holds the lock, then is killed: its lock ends with it.
TEST(DataFolderLock, ALockOfAKilledProcessIsTakenAtOnce)
{
    CTempProgramFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child takes the lock, reports through the pipe and then waits until killed; _exit skips
    // the atexit handlers and static destructors of the copied test process.
    if (child == 0) {
        CDataFolderLock held(folder.Path());
        const char state = held.Lock() == CDataFolderLock::State::Locked ? 'L' : 'x';
        [[maybe_unused]] const ssize_t written = write(ready[1], &state, 1);
        pause();
        _exit(0);
    }
    char state = 0;
    // Blocks until the child has written its state, so the checks below run only while it holds
    // the lock.
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 'L');
    CDataFolderLock mine(folder.Path());
    EXPECT_EQ(mine.Lock(), CDataFolderLock::State::HeldByOther);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(mine.Lock(), CDataFolderLock::State::Locked);
    close(ready[0]);
    close(ready[1]);
}

} // namespace
