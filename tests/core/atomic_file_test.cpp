/*
 * Checks the atomic file helpers in a temporary folder: replacing a whole file, writing a
 * temporary file that is later committed or discarded, and CAtomicFileWriter for output written in
 * parts. SetWriteFailureForTesting simulates a full disk after a byte count. TearDown clears it so
 * the next test writes normally. FilesInFolder counts entries before and after each step, to show
 * that no temporary file is left after a commit, a discard, a failure or an abandoned writer.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <unistd.h>

#include "core/atomic_file.h"
#include "support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

class AtomicFile : public testing::Test {
protected:
    void TearDown() override { SetWriteFailureForTesting(std::nullopt); }

    std::size_t FilesInFolder() const
    {
        std::size_t count = 0;
        // Counts every entry of the top folder only, subfolders included, without descending into
        // them.
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) {
            ++count;
        }
        return count;
    }

    CTempProgramFolder folder;
};

TEST_F(AtomicFile, ReplacesTheWholeFile)
{
    folder.Write("bfm", "old content that is longer");
    // The content holds a zero byte that the explicit length of 5 keeps. The longer old text must
    // leave no tail.
    ASSERT_TRUE(ReplaceFileAtomically(folder.File("bfm"), std::string("new\0x", 5)));
    EXPECT_EQ(folder.Read("bfm"), std::string("new\0x", 5));
    EXPECT_EQ(*ReadWholeFile(folder.File("bfm")), std::string("new\0x", 5));
}

TEST_F(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    folder.Write("bfm", "old");
    const std::size_t before = FilesInFolder();
    // A limit of 2 makes the 17-byte write fail; the old text stays and the temporary file is
    // removed.
    SetWriteFailureForTesting(2);
    EXPECT_FALSE(ReplaceFileAtomically(folder.File("bfm"), "brand new content"));
    EXPECT_EQ(folder.Read("bfm"), "old");
    EXPECT_EQ(FilesInFolder(), before);
}

TEST_F(AtomicFile, TwoStepReplaceChangesTheFileOnlyOnCommit)
{
    folder.Write("bfm", "old");
    const std::size_t before = FilesInFolder();
    // Two temporary files for the same target can exist at once, and bfm stays unchanged until one
    // of them is committed.
    const std::optional<std::string> kept = WriteTemporaryFile(folder.File("bfm"), "new");
    const std::optional<std::string> dropped = WriteTemporaryFile(folder.File("bfm"), "other");
    ASSERT_TRUE(kept && dropped);
    EXPECT_EQ(folder.Read("bfm"), "old");
    DiscardTemporaryFile(*dropped);
    ASSERT_TRUE(CommitTemporaryFile(*kept, folder.File("bfm")));
    EXPECT_EQ(folder.Read("bfm"), "new");
    EXPECT_EQ(FilesInFolder(), before);

    // With the limit at 1, a failing WriteTemporaryFile returns nothing and leaves no file.
    SetWriteFailureForTesting(1);
    EXPECT_FALSE(WriteTemporaryFile(folder.File("bfm"), "newer"));
    EXPECT_EQ(FilesInFolder(), before);
}

TEST_F(AtomicFile, WriterInPartsReplacesOnCommitOnly)
{
    folder.Write("plan.json", "old");
    const std::size_t before = FilesInFolder();
    {
        CAtomicFileWriter writer(folder.File("plan.json"));
        ASSERT_TRUE(writer.Write("{\"a\":"));
        // An empty part counts as a successful write.
        ASSERT_TRUE(writer.Write(""));
        ASSERT_TRUE(writer.Write("1}"));
        EXPECT_EQ(folder.Read("plan.json"), "old");
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_EQ(folder.Read("plan.json"), "{\"a\":1}");
    EXPECT_EQ(FilesInFolder(), before);

    {
        // A writer destroyed without Commit leaves the old file in place.
        CAtomicFileWriter abandoned(folder.File("plan.json"));
        ASSERT_TRUE(abandoned.Write("never committed"));
    }
    EXPECT_EQ(folder.Read("plan.json"), "{\"a\":1}");
    EXPECT_EQ(FilesInFolder(), before) << "the destructor removes what was not committed";
}

// The disk fills up in the third part: the bytes are counted over all parts.
TEST_F(AtomicFile, WriterFailingInALaterPartKeepsTheOldFile)
{
    folder.Write("plan.json", "old");
    const std::size_t before = FilesInFolder();
    // With a limit of 7, "abc" and "def" bring the total to 6 and "ghi" would reach 9, so the
    // third part fails. Every later Write and the Commit fail too, and Commit sets errno to
    // ENOSPC.
    SetWriteFailureForTesting(7);
    CAtomicFileWriter writer(folder.File("plan.json"));
    EXPECT_TRUE(writer.Write("abc"));
    EXPECT_TRUE(writer.Write("def"));
    EXPECT_FALSE(writer.Write("ghi"));
    EXPECT_FALSE(writer.Write("jkl")) << "nothing more after a failure";
    EXPECT_EQ(FilesInFolder(), before);
    errno = 0;
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(folder.Read("plan.json"), "old");
    EXPECT_EQ(FilesInFolder(), before);
}

TEST_F(AtomicFile, AReadOnlyFolderFailsAndKeepsTheFile)
{
    // The superuser can write into a read-only folder, so the expected failure would not happen.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    folder.Write("bfm", "old");
    // Removing write permission from the folder keeps the replace from creating its file. Full
    // permission is given back before the read, so the folder can be cleaned up.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(ReplaceFileAtomically(folder.File("bfm"), "new"));
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(folder.Read("bfm"), "old");
}

TEST_F(AtomicFile, AReplacedFileKeepsItsModeAndAReadOnlyFileIsNotReplaced)
{
    // Each mode must survive a replace, and a file that did not exist before gets 0644.
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664), fs::perms(0755)}) {
        folder.Write("bfm", "old");
        fs::permissions(folder.File("bfm"), mode);
        ASSERT_TRUE(ReplaceFileAtomically(folder.File("bfm"), "new"));
        EXPECT_EQ(fs::status(folder.File("bfm")).permissions(), mode);
    }
    fs::remove(folder.File("bfm"));
    ASSERT_TRUE(ReplaceFileAtomically(folder.File("bfm"), "new"));
    EXPECT_EQ(fs::status(folder.File("bfm")).permissions(), fs::perms(0644)) << "a new file";

    // Refused by its mode, also for the superuser.
    fs::permissions(folder.File("bfm"), fs::perms(0444));
    const std::size_t before = FilesInFolder();
    // errno is cleared so that the EACCES checked afterwards comes from the refused replace.
    errno = 0;
    EXPECT_FALSE(ReplaceFileAtomically(folder.File("bfm"), "newer"));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(folder.Read("bfm"), "new");
    EXPECT_EQ(FilesInFolder(), before);
    fs::permissions(folder.File("bfm"), fs::perms(0644));
}

TEST_F(AtomicFile, ReadingAMissingFileGivesNothing)
{
    // A missing file gives an empty optional, and replacing into a missing folder fails.
    EXPECT_FALSE(ReadWholeFile(folder.File("missing")).has_value());
    EXPECT_FALSE(ReplaceFileAtomically(folder.File("no-such-folder/x"), "a"));
}

}  // namespace
