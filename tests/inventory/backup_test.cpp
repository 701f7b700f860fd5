/*
 * Tests saving the inventory to one backup file and restoring it from one. The backup is built
 * here with U32 and Member as a run of members. Each member is a four-byte little-endian name
 * length, the name, a four-byte little-endian content length and the content. The fixture lays out
 * a program folder with categories, two types and their stock files, and Files snapshots every
 * regular file so that a test can compare the folder before and after. A failed save must leave no
 * new backup and keep an older one whole. A failed restore, from damaged bytes, a member outside
 * the inventory or a failed write, must leave every file and the list of types as they were.
 */
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/program_files.h"
#include "inventory/backup.h"
#include "inventory/file_names.h"
#include "inventory_fixture.h"

namespace fs = std::filesystem;

namespace {

// Encodes value as four bytes, lowest first: U32(3) gives 03 00 00 00 and U32(0xFFFFFFFF) gives
// four 0xFF bytes. These are the length fields of a backup member.
std::string U32(std::uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        // Shifting by 8*i and masking takes byte i. The char cast keeps bytes above 127 as their
        // bit pattern.
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Frames one member. Member("bfm", "x") is the length 3 in four bytes, "bfm", the length 1 in four
// bytes and "x", 12 bytes in all.
std::string Member(const std::string& name, const std::string& content)
{
    return U32(static_cast<std::uint32_t>(name.size())) + name + U32(static_cast<std::uint32_t>(content.size())) +
           content;
}

// An inventory of two types of bars, B (stock 22222222, empty) and A (stock 11111111).
class BackupTest : public InventoryTest {
protected:
    // Only A's stock file 11111111 gets content here; the save test expects B's file 22222222 to
    // be empty.
    void SetUp() override
    {
        folder.Write("colors.dat", "White\r\n");
        folder.Write("maters.dat", "Al\r\n");
        folder.Write("pcodes.dat", "A\r\nB\r\n");
        AddType("B", "Al", "White", "22222222");
        AddType("A", "Al", "White", "11111111");
        folder.Write("11111111", "6000.0000\n3\n");
        // The backup goes in the backup sub-folder, which Files skips, so writing it never changes
        // a snapshot.
        backupPath = folder.File("12345678.bkp", "backup");
    }

    // Every file of the program folder with its content (sub-folders left out).
    std::map<std::string, std::string> Files() const
    {
        // Keyed by file name in a std::map, so two snapshots are equal only when the same names
        // hold the same bytes, whatever order the directory lists them in.
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            if (entry.is_regular_file()) {
                files[entry.path().filename().string()] = folder.Read(entry.path().filename().string());
            }
        }
        return files;
    }

    std::string backupPath;
};

// A file that cannot be read shows as "<missing>", so a lost backup appears as a mismatch against
// that text.
std::string ReadFile(const std::string& path) { return ReadWholeFile(path).value_or("<missing>"); }

TEST_F(BackupTest, SaveFramesEveryFileInOrder)
{
    SaveInventory(inventory, backupPath);
    // The expected order is the bar manager file, then the category files by name, then the stock
    // files by name. So 11111111 comes before 22222222 even though type B was added first.
    const std::string expected = Member("bfm", folder.Read("bfm")) + Member("colors.dat", "White\r\n") +
                                 Member("maters.dat", "Al\r\n") + Member("pcodes.dat", "A\r\nB\r\n") +
                                 Member("11111111", "6000.0000\n3\n") + Member("22222222", "");
    const std::string backup = ReadFile(backupPath);
    EXPECT_EQ(backup, expected);
    // Checks the raw framing directly: the first seven bytes are the length 3 and then the name
    // bfm.
    EXPECT_EQ(backup.substr(0, 7), std::string("\x03\x00\x00\x00", 4) + "bfm");
    // The last 16 bytes (4 + 8 + 4) are the name length 8, the eight-digit name and a zero content
    // length. An empty stock file is still framed, not left out.
    EXPECT_EQ(backup.substr(backup.size() - 16), std::string("\x08\x00\x00\x00", 4) + "22222222" + U32(0));
}

TEST_F(BackupTest, SaveWithAnUnreadableMemberLeavesNoBackup)
{
    // Removing a category file makes one member unreadable. The message names that file and gives
    // the system's reason.
    fs::remove(folder.File("pcodes.dat"));
    const std::string unreadable = "Cannot save inventory!\n" + folder.File("pcodes.dat") + ": No such file or directory";
    EXPECT_EQ(RaisedMessage([&] { SaveInventory(inventory, backupPath); }), unreadable);
    // No partial backup may be left after the failure.
    EXPECT_FALSE(fs::exists(backupPath));

    // An older backup at the same path stays whole.
    ReplaceFileAtomically(backupPath, "older backup");
    // With an older backup at the path, the same failure must leave its bytes unchanged.
    EXPECT_EQ(RaisedMessage([&] { SaveInventory(inventory, backupPath); }), unreadable);
    EXPECT_EQ(ReadFile(backupPath), "older backup");
    // With the category file back, every member can be read, so the next failure can only come
    // from the target folder that does not exist.
    folder.Write("pcodes.dat", "");
    const std::string missingFolder = folder.File("x.bkp", "no-such-folder");
    EXPECT_EQ(RaisedMessage([&] { SaveInventory(inventory, missingFolder); }),
              "Cannot save inventory!\n" + missingFolder + ": No such file or directory");
}

TEST_F(BackupTest, RestoreBringsTheSavedInventoryBack)
{
    SaveInventory(inventory, backupPath);
    // The snapshot is taken right after saving, so it is exactly what the restore must bring back.
    const std::map<std::string, std::string> saved = Files();

    // Changes after the backup: a new type with stock, other stock, another color.
    AddType("C", "Al", "White", "33333333");
    folder.Write("33333333", "100.0000\n1\n");
    folder.Write("11111111", "1.0000\n1\n");
    folder.Write("colors.dat", "White\r\nRed\r\n");

    // The restore must also delete 33333333, a stock file made after the save, and reload the list
    // of types, as the count of 2 and the absent type C show.
    RestoreInventory(inventory, backupPath);
    EXPECT_EQ(Files(), saved);
    EXPECT_FALSE(folder.Exists("33333333"));
    ASSERT_EQ(inventory.CountTypesOfBars(), 2);
    EXPECT_EQ(inventory.FindTypeOfBar("C", "Al", "White"), -1);
    // Selecting A reads its restored stock file, whose one entry has quantity 3, not the 1 written
    // after the backup.
    inventory.SelectStock(inventory.FindTypeOfBar("A", "Al", "White"));
    EXPECT_EQ(inventory.GetBar(0).quantity, 3);
}

TEST_F(BackupTest, MissingBackupChangesNothing)
{
    const std::map<std::string, std::string> before = Files();
    const std::string missing = folder.File("none.bkp", "backup");
    // The message is the localized headline, then the path with the system error.
    EXPECT_EQ(RaisedMessage([&] { RestoreInventory(inventory, missing); }),
              "Cannot restore inventory!\n" + missing + ": No such file or directory");
    EXPECT_EQ(Files(), before);
    // Language 1 changes only the headline; the path and the system error text stay the same.
    Language = 1;
    EXPECT_EQ(RaisedMessage([&] { RestoreInventory(inventory, missing); }),
              "Restaurarea stocurilor a esuat!\n" + missing + ": No such file or directory");
}

TEST_F(BackupTest, DamagedOrHostileBackupChangesNoFile)
{
    // A well-formed start, a bar manager header and one category member, so each case fails on
    // what follows it rather than at the first byte.
    const std::string good = Member("bfm", BfmHeader()) + Member("colors.dat", "Red\r\n");
    // A path beside the program folder; the test checks at the end that nothing was made there.
    const std::string absolute = (fs::path(folder.Path()).parent_path() / "kalomax-restored").string();
    // Beside the program folder, named after it, so that no other file can be taken for it.
    const std::string escaped = fs::path(folder.Path()).filename().string() + "-escaped";
    struct CASE {
        const char* what;
        std::string bytes;
    };
    // Each case is a whole backup that must be refused: cut-short framing, names that leave the
    // folder or are not plain file names, the name of a sub-folder, and a length far larger than
    // the data after it.
    const std::vector<CASE> cases = {
        {"empty", ""},
        {"name size cut short", good + std::string("\x05\x00", 2)},
        {"name cut short", good + U32(10) + "colo"},
        {"content size missing", good + U32(3) + "abc"},
        {"last member cut short", good + U32(8) + "11111111" + U32(100) + "6000.0000\n"},
        {"parent folder", Member("../" + escaped, "evil") + good},
        {"absolute path", good + Member(absolute, "evil")},
        {"dot dot", good + Member("..", "evil")},
        {"dot", good + Member(".", "evil")},
        {"backslash", good + Member("..\\x", "evil")},
        {"drive", good + Member("C:x", "evil")},
        {"empty name", good + Member("", "evil")},
        {"NUL in name", good + Member(std::string("a\0b", 3), "evil")},
        {"name too long", good + Member(std::string(256, 'n'), "evil")},
        {"sub-folder", good + Member("backup", "evil")},
        {"huge sizes", U32(0xFFFFFFFFu) + "bfm"},
    };
    const std::map<std::string, std::string> before = Files();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ReplaceFileAtomically(backupPath, c.bytes);
        // Only the headline is expected, with no path or system error appended, unlike a missing
        // backup.
        EXPECT_EQ(RaisedMessage([&] { RestoreInventory(inventory, backupPath); }), "Cannot restore inventory!");
        // Files and type count must be unchanged even when the bad member follows a good one, so
        // the good prefix must not have been written either.
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(inventory.CountTypesOfBars(), 2);
    }
    // The parent-folder and absolute-path cases must not have made their targets outside the
    // program folder.
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()).parent_path() / escaped));
    EXPECT_FALSE(fs::exists(absolute));
}

TEST(InventoryFileNameTest, OnlyTheFilesAnInventoryConsistsOf)
{
    struct CASE {
        std::string name;
        bool inventory;
    };
    // These names are accepted: the bar manager file, the three category files and eight decimal
    // digits. Case changes, path parts, other lengths, non-digits, the backup suffix, program
    // files and a name ending in NUL are refused.
    const CASE cases[] = {
        {"bfm", true}, {"colors.dat", true}, {"maters.dat", true}, {"pcodes.dat", true}, {"12345678", true},
        {"00000000", true}, {"", false}, {"1234567", false}, {"123456789", false}, {"1234567a", false},
        {"+1234567", false}, {"demo.so", false}, {"kalomax", false}, {"kalomax-cli", false}, {"journal", false},
        {"VELMORA_KALO_2004", false}, {"BFM", false}, {"../bfm", false}, {"12345678.bkp", false},
        {std::string("1234567\0", 8), false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsInventoryFileName(c.name), c.inventory);
    }
}

// A restore writes nothing but inventory files: the program, its optimizer library, the
// lock or a stock file that the restored list does not name make the whole backup refused.
TEST_F(BackupTest, MembersOutsideTheInventoryRefuseTheWholeRestore)
{
    // The current bar manager file names only 11111111 and 22222222, so 33333333 is refused even
    // though it is eight digits.
    const std::string bfm = Member("bfm", folder.Read("bfm"));
    const std::map<std::string, std::string> before = Files();
    for (const std::string name : {"demo.so", "demo.dll", "kalomax", "kalomax-cli", "VELMORA_KALO_2004", "journal",
                                   "sample.odr", "33333333"}) {
        SCOPED_TRACE(name);
        // Each planted member follows valid ones, so the refusal must also cover the members
        // already read.
        ReplaceFileAtomically(backupPath, bfm + Member("colors.dat", "Red\r\n") + Member(name, "planted"));
        EXPECT_EQ(RaisedMessage([&] { RestoreInventory(inventory, backupPath); }), "Cannot restore inventory!");
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(BackupTest, FailedMemberWriteKeepsTheCurrentStockFiles)
{
    ReplaceFileAtomically(backupPath, Member("bfm", BfmHeader()) + Member("colors.dat", "Red\r\n"));
    const std::map<std::string, std::string> before = Files();
    // Writes fail until the setting is cleared with nullopt. It is cleared before any check, so
    // the checks and the later tests write normally.
    SetWriteFailureForTesting(3);
    const std::string message = RaisedMessage([&] { RestoreInventory(inventory, backupPath); });
    SetWriteFailureForTesting(std::nullopt);
    // The failure names bfm with its full path.
    EXPECT_EQ(message, "Cannot restore inventory!\n" + folder.File("bfm") + ": No space left on device");
    // Neither the folder nor the loaded list of types shows any trace of the attempted restore.
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(inventory.CountTypesOfBars(), 2);
}

// Members that fit are written before one fails (an empty bar manager file, a new stock
// file, a category): they are all put back, so the inventory is the one before the restore.
TEST_F(BackupTest, WriteFailingAfterSomeMembersPutsThemBack)
{
    // The backup's bar manager file is empty and it adds 99999999, a stock file the folder does
    // not have. Putting things back therefore means both restoring content and deleting a new
    // file.
    ReplaceFileAtomically(backupPath, Member("bfm", "") + Member("99999999", "") + Member("colors.dat", "R\r\n") +
                                          Member("11111111", "6000.0000\n9\n"));
    const std::map<std::string, std::string> before = Files();
    SetWriteFailureForTesting(3);
    const std::string message = RaisedMessage([&] { RestoreInventory(inventory, backupPath); });
    SetWriteFailureForTesting(std::nullopt);
    // Here only the headline is expected, with no path.
    EXPECT_EQ(message, "Cannot restore inventory!");
    EXPECT_EQ(Files(), before);
    // Reading the list again from disk shows that the bar manager file itself was put back with
    // both types.
    inventory.LoadTypesOfBars();
    EXPECT_EQ(inventory.CountTypesOfBars(), 2);
}

}  // namespace
