#include <gtest/gtest.h>

#include <filesystem>

#include "core/atomic_file.h"
#include "core/journal.h"
#include "support/temp_program_folder.h"

namespace {

bool OnlyDataFiles(std::string_view name) { return name == "a" || name == "b" || name == "c"; }

TEST(JournaledChange, ReplacesAndRemovesAllFilesAndLeavesNothingBehind)
{
    CTempProgramFolder folder;
    folder.Write("a", "old a");
    folder.Write("c", "old c");
    {
        CJournaledChange change;
        ASSERT_TRUE(change.Replace("a", "new a"));
        ASSERT_TRUE(change.Replace("b", "new b"));
        change.Remove("c");
        ASSERT_TRUE(change.Commit());
    }
    EXPECT_EQ(folder.Read("a"), "new a");
    EXPECT_EQ(folder.Read("b"), "new b");
    EXPECT_FALSE(folder.Exists("c"));
    EXPECT_FALSE(folder.Exists(kJournalName));
    EXPECT_EQ(RollForwardJournal(OnlyDataFiles), JournalRecovery::None);

    // A change never committed (a failure or a crash before the journal) changes nothing.
    {
        CJournaledChange change;
        ASSERT_TRUE(change.Replace("a", "lost"));
    }
    EXPECT_EQ(folder.Read("a"), "new a");

    // A journal that cannot be written: nothing changes.
    {
        CJournaledChange change;
        ASSERT_TRUE(change.Replace("a", "lost"));
        SetWriteFailureForTesting(0);
        EXPECT_FALSE(change.Commit());
        SetWriteFailureForTesting(std::nullopt);
    }
    EXPECT_EQ(folder.Read("a"), "new a");
}

// A crash after the journal and the first rename: the rest is done at the next start, once.
TEST(JournaledChange, AnInterruptedChangeIsRolledForward)
{
    CTempProgramFolder folder;
    folder.Write("a", "new a"); // renamed before the crash
    folder.Write("b", "old b");
    folder.Write("b.tmp-XyZ123", "new b");
    folder.Write("c", "old c");
    const std::string journal =
        "kalomax journal 1\nrename a.tmp-AbC123 a\nrename b.tmp-XyZ123 b\nremove c\nend\n";
    folder.Write(kJournalName, journal);
    EXPECT_EQ(RollForwardJournal(OnlyDataFiles), JournalRecovery::Completed);
    EXPECT_EQ(folder.Read("a"), "new a");
    EXPECT_EQ(folder.Read("b"), "new b");
    EXPECT_FALSE(folder.Exists("c"));
    EXPECT_FALSE(folder.Exists("b.tmp-XyZ123"));
    EXPECT_FALSE(folder.Exists(kJournalName));

    // A step that cannot be done now keeps the journal for the next start.
    std::filesystem::create_directory(folder.File("c"));
    folder.Write("c.tmp-XyZ123", "new c");
    folder.Write(kJournalName, "kalomax journal 1\nrename c.tmp-XyZ123 c\nend\n");
    EXPECT_EQ(RollForwardJournal(OnlyDataFiles), JournalRecovery::Failed);
    EXPECT_TRUE(folder.Exists(kJournalName));
    std::filesystem::remove(folder.File("c"));
    EXPECT_EQ(RollForwardJournal(OnlyDataFiles), JournalRecovery::Completed);
    EXPECT_EQ(folder.Read("c"), "new c");

    const char* damaged[] = {
        "kalomax journal 1\nrename b.tmp-XyZ123 b\n",                      // no end line
        "kalomax journal 2\nrename b.tmp-XyZ123 b\nend\n",                 // another format
        "kalomax journal 1\nrename b.tmp-XyZ123 x\nend\n",                 // a file not allowed
        "kalomax journal 1\nrename c.tmp-XyZ123 b\nend\n",                 // another file's temporary
        "kalomax journal 1\nrename ../b.tmp-XyZ123 b\nend\n",              // outside the folder
        "kalomax journal 1\nremove ../b\nend\n",
        "kalomax journal 1\nrename b.tmp-XyZ123 b\nend\nrename b.tmp-XyZ123 b\n", // after the end
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        folder.Write("b.tmp-XyZ123", "newer b");
        folder.Write(kJournalName, text);
        EXPECT_EQ(RollForwardJournal(OnlyDataFiles), JournalRecovery::Damaged);
        EXPECT_EQ(folder.Read("b"), "new b");
        EXPECT_FALSE(folder.Exists(kJournalName));
    }
}

} // namespace
