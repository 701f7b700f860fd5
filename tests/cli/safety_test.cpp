/*
 * Runs kalomax-cli commands through the CliCommands fixture against a temporary data folder and
 * checks that writes stay on inventory files, keep the old contents when they fail and respect the
 * data folder lock. Each test uses the fixture's folder to plant or tamper with files, Run to get
 * a command's exit code, and err to compare the error text exactly. SampleStockFile looks up which
 * stock file belongs to a profile code, so a test can tamper with the right file. MakeOld
 * backdates the leftovers of killed saves. A test that changes the lock wait or the write failure
 * sets it back itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "cli/data_folder_access.h"
#include "cli_fixture.h"
#include "core/atomic_file.h"
#include "core/lock_file.h"
#include "core/program_files.h"
#include "inventory/inventory_data.h"
#include "job/job_file.h"

namespace {

namespace fs = std::filesystem;

// The stock file name of the sample's type with this profile code.
std::string SampleStockFile(const std::string& profileCode)
{
    // Reads the bar types and returns the stock file of the first type whose profile code matches,
    // in the stored order of the types.
    CInventoryData inventory;
    inventory.LoadTypesOfBars();
    for (int i = 0; i < inventory.CountTypesOfBars(); ++i) {
        if (inventory.GetTypeOfBar(i).profileCode == profileCode) {
            return inventory.GetTypeOfBar(i).stockFile;
        }
    }
    // An unknown code gives an empty name, so the callers' finds and reads would then miss their
    // file.
    return "";
}

void MakeOld(const std::string& path)
{
    // Backdates the file by one hour, so the leftovers in the killed-save test are not brand new
    // when a writing command looks at them.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST_F(CliCommands, ImportNeverDropsOrdersOfTypesNoLongerInTheInventory)
{
    const std::string job = folder.File("kept.odr", "orders");
    ORDER gone;
    gone.profileCode = "GONE";
    gone.material = "AL";
    gone.color = "RED";
    gone.identifier = "W9";
    gone.length = 1234.5;
    gone.quantity = 3;
    // The copy takes over the identifier, length and quantity and changes only the type fields, so
    // the two orders differ by their type alone.
    ORDER known = gone;
    known.profileCode = "AL-40x40";
    known.material = "AL";
    known.color = "NATUR";
    ReplaceFileAtomically(job, WriteJobFile(JOB_FILE{"Kept", "", {gone, known}}));
    folder.Write("one.csv", "Profile code;Material;Color;Length;Quantity\nPVC-70;PVC;WHITE;500;1\n");

    // Importing one PVC-70 row must keep both existing orders. The saved list has the known type
    // first and the new row after it. The order of the type missing from the inventory comes last,
    // with its identifier, length and quantity unchanged.
    ASSERT_EQ(Run({"import-orders", folder.File("one.csv"), job}), 0) << err.str();
    const JOB_FILE saved = ReadJobFile(folder.Read("orders/kept.odr"));
    ASSERT_EQ(saved.orders.size(), 3u);
    EXPECT_EQ(saved.orders[0].profileCode, "AL-40x40");
    EXPECT_EQ(saved.orders[1].profileCode, "PVC-70");
    EXPECT_EQ(saved.orders[2].profileCode, "GONE");
    EXPECT_EQ(saved.orders[2].identifier, "W9");
    EXPECT_EQ(saved.orders[2].length, 1234.5);
    EXPECT_EQ(saved.orders[2].quantity, 3);
}

// A bar manager file that aims a type's stock at the bar manager file itself: the update
// refuses instead of writing stock text over the whole inventory.
TEST_F(CliCommands, UpdateNeverWritesStockIntoAnotherDataFile)
{
    const std::string stockFile = SampleStockFile("PVC-70");
    std::string bfm = folder.Read("bfm");
    // Replaces the line naming PVC-70's stock file with "bfm", so that type's stock points at the
    // bar manager file. The length stockFile.size() + 2 covers the name and the newline on each
    // side of it.
    bfm.replace(bfm.find("\n" + stockFile + "\n"), stockFile.size() + 2, "\nbfm\n");
    folder.Write("bfm", bfm);
    const std::string job = folder.File("sample.odr", "orders");
    // Exit code 1 with the stock-open message, and bfm still reading byte for byte as tampered,
    // show that no stock text went into it.
    EXPECT_EQ(Run({"optimize", job, "--time-limit", "1", "--update-inventory"}), 1);
    EXPECT_EQ(err.str(), "Stock file could not be opened!\n");
    EXPECT_EQ(folder.Read("bfm"), bfm);
}

TEST_F(CliCommands, RestoreWritesOnlyInventoryFilesAndRemovesStockOfTypesItDoesNotHold)
{
    const std::string backup = folder.File("inventory.bkp", "backup");
    // A genuine backup taken first. It is restored at the end, after a type has been added.
    ASSERT_EQ(Run({"backup", backup}), 0) << err.str();

    // A backup with the program's optimizer library in it is refused whole.
    const std::string library = folder.Read("demo.so");
    const std::string planted = folder.File("planted.bkp", "backup");
    // Extra bytes naming demo.so, with the text "evil", are appended after a backup the program
    // wrote itself.
    std::string bytes = folder.Read("backup/inventory.bkp");
    bytes += std::string("\x07\x00\x00\x00", 4) + "demo.so" + std::string("\x04\x00\x00\x00", 4) + "evil";
    ReplaceFileAtomically(planted, bytes);
    EXPECT_EQ(Run({"restore", planted}), 1);
    EXPECT_EQ(err.str(), "Cannot restore inventory!\n");
    // The library is unchanged, so no entry of the refused backup was written.
    EXPECT_EQ(folder.Read("demo.so"), library);

    // A type added after the backup loses its stock file with the restore.
    CInventoryData inventory;
    inventory.LoadTypesOfBars();
    TYPE_OF_BAR added = inventory.GetTypeOfBar(0);
    added.profileCode = "NEW";
    added.stockFile = CInventoryData::CreateStockFile();
    // Uses the first type as a template and gives it a new code and a freshly created stock file,
    // then writes stock into that file; the backup above holds neither.
    inventory.InsertTypeOfBar(added);
    folder.Write(added.stockFile, "100.0000\n1\n");
    // Restoring the older backup deletes the stock file of the type it does not hold and leaves no
    // journal behind.
    ASSERT_EQ(Run({"restore", backup}), 0) << err.str();
    EXPECT_FALSE(folder.Exists(added.stockFile));
    EXPECT_FALSE(folder.Exists("journal"));
}

TEST_F(CliCommands, WritingCommandsWaitForTheLockAndNameTheFolder)
{
    folder.Write("one.csv", "Profile code;Material;Color;Length;Quantity\nPVC-70;PVC;WHITE;500;1\n");
    const std::string job = folder.File("sample.odr", "orders");
    const std::string before = folder.Read("orders/sample.odr");
    // A 200 ms lock wait keeps each refused command short. It is set back to 5000 ms at the end of
    // the test.
    CDataFolderAccess::SetLockWait(std::chrono::milliseconds(200));
    {
        // Holds the data folder lock as another program would, for the whole block. The import
        // after the block succeeds once this object is gone.
        CDataFolderLock other(folder.Path());
        ASSERT_EQ(other.Lock(), CDataFolderLock::State::Locked);
        // Each writing command waits out the lock and fails with exit code 1 and a message naming
        // the program folder. The restore gets the lock message even though its backup file does
        // not exist, so the lock is met before the backup is read.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"import-orders", folder.File("one.csv"), job},
              std::vector<std::string>{"restore", folder.File("none.bkp")},
              std::vector<std::string>{"optimize", job, "--update-inventory"}}) {
            EXPECT_EQ(Run(command), 1) << command[0];
            EXPECT_EQ(err.str(), "The data folder is in use by another Kalomax program; try again when it has "
                                 "finished:\n" +
                                     ProgramFolder() + "\n");
        }
        // The job file is untouched by the refused import and optimize.
        EXPECT_EQ(folder.Read("orders/sample.odr"), before);
        // Reading needs no lock.
        EXPECT_EQ(Run({"inventory-report", folder.File("inventory.html"), "--sections", "none"}), 0) << err.str();
    }
    // The same import succeeds once the other lock has been released.
    EXPECT_EQ(Run({"import-orders", folder.File("one.csv"), job}), 0) << err.str();
    CDataFolderAccess::SetLockWait(std::chrono::milliseconds(5000));
}

// What a kill after the journal was written leaves: the new contents in temporary files and
// the journal naming them. The next command, reading or writing, finishes it.
TEST_F(CliCommands, AnInterruptedChangeIsFinishedByTheNextCommand)
{
    const std::string pvc = SampleStockFile("PVC-70");
    const std::string al = SampleStockFile("AL-40x40");
    // Builds by hand what an interrupted two-file change leaves: each new stock text in a
    // temporary file beside its target, and a journal listing the renames between a header line
    // and "end".
    folder.Write(pvc + ".tmp-a1b2c3", "6500.0000\n1\n");
    folder.Write(al + ".tmp-d4e5f6", "6000.0000\n9\n");
    folder.Write("journal", "kalomax journal 1\nrename " + pvc + ".tmp-a1b2c3 " + pvc + "\nrename " + al +
                                ".tmp-d4e5f6 " + al + "\nend\n");
    // A reading command is enough to carry out the journal. Both stock files get their new texts,
    // and the journal and the temporary file are removed.
    EXPECT_EQ(Run({"inventory-report", folder.File("inventory.html"), "--sections", "none"}), 0);
    EXPECT_EQ(err.str(), "An inventory change that was interrupted has been completed.\n");
    EXPECT_EQ(folder.Read(pvc), "6500.0000\n1\n");
    EXPECT_EQ(folder.Read(al), "6000.0000\n9\n");
    EXPECT_FALSE(folder.Exists("journal"));
    EXPECT_FALSE(folder.Exists(pvc + ".tmp-a1b2c3"));

    // A journal that would write anything but inventory files is thrown away unused.
    const std::string library = folder.Read("demo.so");
    // A journal whose rename targets the library is rejected as damaged. The report still exits
    // with 0, the library keeps its bytes and the journal is deleted.
    folder.Write("demo.so.tmp-a1b2c3", "evil");
    folder.Write("journal", "kalomax journal 1\nrename demo.so.tmp-a1b2c3 demo.so\nend\n");
    EXPECT_EQ(Run({"inventory-report", folder.File("inventory.html"), "--sections", "none"}), 0);
    EXPECT_EQ(err.str(), "The record of an interrupted inventory change is damaged; it was removed and nothing "
                         "was changed.\n");
    EXPECT_EQ(folder.Read("demo.so"), library);
    EXPECT_FALSE(folder.Exists("journal"));
}

TEST_F(CliCommands, WritingCommandsRemoveTheLeftoversOfKilledSaves)
{
    const std::string stock = SampleStockFile("PVC-70");
    // Plants backdated leftovers in three places: beside bfm, beside a stock file, and in the
    // orders subfolder.
    for (const std::string& name : {std::string("bfm.tmp-k1lled"), stock + ".tmp-k1lled", std::string("orders/sample.odr.tmp-k1lled")}) {
        folder.Write(name, "half");
        MakeOld(folder.File(name));
    }
    // The backup command only reads, so the leftovers survive it.
    ASSERT_EQ(Run({"backup", folder.File("inventory.bkp", "backup")}), 0) << err.str();
    EXPECT_TRUE(folder.Exists("bfm.tmp-k1lled")) << "a reading command leaves them";
    // The restore command writes, and it removes all three, including the one inside orders.
    ASSERT_EQ(Run({"restore", folder.File("inventory.bkp", "backup")}), 0) << err.str();
    EXPECT_FALSE(folder.Exists("bfm.tmp-k1lled"));
    EXPECT_FALSE(folder.Exists(stock + ".tmp-k1lled"));
    EXPECT_FALSE(folder.Exists("orders/sample.odr.tmp-k1lled"));
}

} // namespace

namespace {

// Failed writes name the file and the system's reason and change nothing; a read-only file
// is not replaced.
TEST_F(CliCommands, FailedWritesNameTheFileAndTheReason)
{
    const std::string job = folder.File("sample.odr", "orders");
    // The plan path lies in a folder that does not exist, so the write fails with ENOENT and the
    // message ends with the system's text for it.
    const std::string missing = folder.File("plan.json", "no-such-folder");
    EXPECT_EQ(Run({"optimize", job, "--time-limit", "1", "--plan-json", missing}), 1);
    EXPECT_EQ(err.str(), "The file could not be written!\n" + missing + ": No such file or directory\n");
    // A disk that fills up while the plan JSON is being written leaves the old file.
    folder.Write("plan.json", "old plan");
    // A byte limit of 10 makes the plan write fail with ENOSPC partway through. It is cleared
    // before the checks so that later commands write normally.
    SetWriteFailureForTesting(10);
    EXPECT_EQ(Run({"optimize", job, "--time-limit", "1", "--plan-json", folder.File("plan.json")}), 1);
    SetWriteFailureForTesting(std::nullopt);
    EXPECT_EQ(err.str(), "The file could not be written!\n" + folder.File("plan.json") + ": No space left on device\n");
    EXPECT_EQ(folder.Read("plan.json"), "old plan");

    folder.Write("one.csv", "Profile code;Material;Color;Length;Quantity\nPVC-70;PVC;WHITE;500;1\n");
    const std::string before = folder.Read("orders/sample.odr");
    // Mode 0444 makes the job read-only. The import must fail with EACCES, keep the contents and
    // leave the mode as it was: the save is refused rather than the file being replaced around its
    // mode.
    fs::permissions(job, fs::perms(0444));
    EXPECT_EQ(Run({"import-orders", folder.File("one.csv"), job}), 1);
    EXPECT_EQ(err.str(), "Job file could not be saved!\n" + job + ": Permission denied\n");
    EXPECT_EQ(folder.Read("orders/sample.odr"), before);
    EXPECT_EQ(fs::status(job).permissions(), fs::perms(0444));

    // With 0640 the import succeeds, and the saved file gets the old file's mode instead of a
    // default one.
    fs::permissions(job, fs::perms(0640));
    EXPECT_EQ(Run({"import-orders", folder.File("one.csv"), job}), 0) << err.str();
    EXPECT_EQ(fs::status(job).permissions(), fs::perms(0640)) << "the saved file keeps its mode";

    const std::string stock = folder.File(SampleStockFile("PVC-70"));
    const std::string stockBefore = folder.Read(SampleStockFile("PVC-70"));
    // A read-only stock file makes the inventory update fail with the stock-write message, and the
    // stock text stays as it was.
    fs::permissions(stock, fs::perms(0444));
    EXPECT_EQ(Run({"optimize", job, "--time-limit", "1", "--update-inventory"}), 1);
    EXPECT_EQ(err.str(), "Stock file could not be written!\n" + stock + ": Permission denied\n");
    EXPECT_EQ(folder.Read(SampleStockFile("PVC-70")), stockBefore);
}

} // namespace
