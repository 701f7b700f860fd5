/*
 * Exercises the list of bar types that CInventoryData keeps sorted in memory and mirrors to the
 * "bfm" file of the fixture folder. Each test drives the public calls (insert, update, remove,
 * load, save, find) and then checks both the list and the exact bytes in the file, so format,
 * order and failure rules are pinned down together. Inserts, updates and removals write the file
 * at once, which is why several tests read the file without calling SaveTypesOfBars. Reload checks
 * use a second CInventoryData to prove that the written file reproduces the list.
 */
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "inventory_fixture.h"

namespace {

// A version 2 record: profile code, material, colour and stock file, then price, price length,
// default length, minimum reused length and maximum waste length, each number with four decimals.
const std::string kP1RecordV2 = "P1\nAl\nWhite\n04718263\n12.5000\n1000.0000\n6000.0000\n300.0000\n50.0000\n";
// The same type in the headerless version 1 layout: there is no maximum waste length, and the
// minimum reused length (300) comes before the default length (6000), the reverse of version 2.
const std::string kP1RecordV1 = "P1\nAl\nWhite\n04718263\n12.5000\n1000.0000\n300.0000\n6000.0000\n";

using TypesOfBarsTest = InventoryTest;

// Flattens the list into "profile/material/colour" strings in list order, so one comparison checks
// both membership and sort order.
std::vector<std::string> Identities(const CInventoryData& inventory)
{
    std::vector<std::string> identities;
    for (int i = 0; i < inventory.CountTypesOfBars(); ++i) {
        const TYPE_OF_BAR type = inventory.GetTypeOfBar(i);
        identities.push_back(type.profileCode + "/" + type.material + "/" + type.color);
    }
    return identities;
}

TEST_F(TypesOfBarsTest, SavesTheVersion2RecordByteForByte)
{
    inventory.InsertTypeOfBar(MakeType("P1", "Al", "White", "04718263"));
    // A save writes the header that BfmHeader(123) builds, so version 123 is recorded ahead of the
    // record.
    EXPECT_EQ(folder.Read("bfm"), BfmHeader(123) + kP1RecordV2);
}

TEST_F(TypesOfBarsTest, LoadsVersion1AndSavesItAsVersion2)
{
    folder.Write("bfm", kP1RecordV1);
    // With no header in front of the record, the load reads the fields in the version 1 order.
    inventory.LoadTypesOfBars();
    ASSERT_EQ(inventory.CountTypesOfBars(), 1);
    const TYPE_OF_BAR type = inventory.GetTypeOfBar(0);
    EXPECT_EQ(type.stockFile, "04718263");
    EXPECT_EQ(type.price, 12.5);
    EXPECT_EQ(type.priceLength, 1000);
    EXPECT_EQ(type.minReusedLength, 300);
    EXPECT_EQ(type.defaultLength, 6000);
    // Version 1 has no maximum waste length, so it comes out as 0.
    EXPECT_EQ(type.maxWasteLength, 0);

    inventory.SaveTypesOfBars();
    // The save uses the version 2 layout: the default length moves ahead of the minimum reused
    // length, and the missing waste length is written as 0.0000.
    EXPECT_EQ(folder.Read("bfm"), BfmHeader(123) + "P1\nAl\nWhite\n04718263\n12.5000\n1000.0000\n6000.0000\n300.0000\n0.0000\n");
}

TEST_F(TypesOfBarsTest, AcceptsVersionsFrom120)
{
    struct CASE {
        unsigned version;
        bool loads;
    };
    // Versions below 120, including 0, are refused with the opening error and an empty reason; 120
    // and every higher version tried here load the record.
    for (const CASE& c : {CASE{119, false}, CASE{0, false}, CASE{120, true}, CASE{123, true}, CASE{1000, true}}) {
        SCOPED_TRACE(c.version);
        folder.Write("bfm", BfmHeader(c.version) + kP1RecordV2);
        // RaisedMessage gives an empty string when the call raises nothing, which is what the
        // loading cases expect.
        const std::string message = RaisedMessage([&] { inventory.LoadTypesOfBars(); });
        if (c.loads) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(inventory.CountTypesOfBars(), 1);
        } else {
            EXPECT_EQ(message, FileErrorMessage("Bar manager file could not be opened!", folder.File("bfm"), ""));
        }
    }
}

TEST_F(TypesOfBarsTest, MissingOrHeaderlessFileFailsToLoad)
{
    // A file that does not exist raises the same opening error.
    EXPECT_EQ(RaisedMessage([&] { inventory.LoadTypesOfBars(); }),
              FileErrorMessage("Bar manager file could not be opened!", folder.File("bfm")));
    // The magic number with a version cut short: the file, and no system's reason.
    folder.Write("bfm", BfmHeader().substr(0, 6));
    EXPECT_EQ(RaisedMessage([&] { inventory.LoadTypesOfBars(); }),
              FileErrorMessage("Bar manager file could not be opened!", folder.File("bfm"), ""));
    // Language 1 changes only the message text; the file path in the message stays the same.
    Language = 1;
    EXPECT_EQ(RaisedMessage([&] { inventory.LoadTypesOfBars(); }),
              FileErrorMessage("Fisierul de gestionare a barelor nu poate fi deschis!", folder.File("bfm"), ""));
}

TEST_F(TypesOfBarsTest, EmptyListIsAnEightByteFile)
{
    // Saving an empty list writes the eight-byte header alone, with no records.
    inventory.SaveTypesOfBars();
    EXPECT_EQ(folder.Read("bfm"), BfmHeader());
    folder.Write("bfm", BfmHeader() + kP1RecordV2);
    inventory.LoadTypesOfBars();
    // Loading a header-only file after a one-type file leaves the list empty, so a load replaces
    // the list instead of adding to it.
    folder.Write("bfm", BfmHeader());
    inventory.LoadTypesOfBars();
    EXPECT_EQ(inventory.CountTypesOfBars(), 0);
}

TEST_F(TypesOfBarsTest, NumbersAreTruncatedOnSaveAndReadBackExactly)
{
    TYPE_OF_BAR type = MakeType("P1", "Al", "White", "04718263");
    type.price = 0.33339;
    type.priceLength = 2.99999;
    type.defaultLength = 1.5;
    inventory.InsertTypeOfBar(type);
    // Numbers are cut, not rounded, to four decimals: 0.33339 becomes 0.3333 and 2.99999 becomes
    // 2.9999.
    EXPECT_EQ(folder.Read("bfm"),
              BfmHeader() + "P1\nAl\nWhite\n04718263\n0.3333\n2.9999\n1.5000\n300.0000\n50.0000\n");
    CInventoryData reloaded;
    reloaded.LoadTypesOfBars();
    EXPECT_EQ(reloaded.GetTypeOfBar(0).defaultLength, 1.5);
    // The price reads back as whatever the text 0.3333 parses to, not as the 0.33339 held before
    // the save; 1.5 survives unchanged.
    EXPECT_EQ(reloaded.GetTypeOfBar(0).price, TextToNumber("0.3333"));
}

TEST_F(TypesOfBarsTest, RecordCutShortAtTheEndIsDropped)
{
    // The trailing P2 record stops inside its stock file field, so it is dropped, while the
    // complete P1 record before it loads.
    folder.Write("bfm", BfmHeader() + kP1RecordV2 + "P2\nAl\nWhite\n0471");
    inventory.LoadTypesOfBars();
    EXPECT_EQ(Identities(inventory), std::vector<std::string>{"P1/Al/White"});

    // The same holds for a version 1 file that ends after two fields of a second record.
    folder.Write("bfm", kP1RecordV1 + "P2\nAl\n");
    inventory.LoadTypesOfBars();
    EXPECT_EQ(Identities(inventory), std::vector<std::string>{"P1/Al/White"});
}

TEST_F(TypesOfBarsTest, InsertKeepsCaseInsensitiveOrder)
{
    // The order compares profile code, then material, then colour, each upper-cased. "a" and "A"
    // tie on code, so material x before y decides between them, and both come before B.
    inventory.InsertTypeOfBar(MakeType("B", "x", "x"));
    inventory.InsertTypeOfBar(MakeType("a", "x", "x"));
    inventory.InsertTypeOfBar(MakeType("A", "y", "x"));
    EXPECT_EQ(Identities(inventory), (std::vector<std::string>{"a/x/x", "A/y/x", "B/x/x"}));

    // The list order is also the file order, so a fresh load reads it back unchanged.
    CInventoryData reloaded;
    reloaded.LoadTypesOfBars();
    EXPECT_EQ(Identities(reloaded), Identities(inventory));
}

TEST_F(TypesOfBarsTest, OrderComparesUnsignedBytesAndShorterFirst)
{
    // '_' (0x5F) sorts after the upper-cased letters, a byte above 0x7F after everything.
    EXPECT_TRUE(TypeOfBarLess(MakeType("z", "x", "x"), MakeType("_", "x", "x")));
    EXPECT_TRUE(TypeOfBarLess(MakeType("_", "x", "x"), MakeType("\xC3", "x", "x")));
    // After upper-casing, "P" is a prefix of "P1", and the shorter string sorts first.
    EXPECT_TRUE(TypeOfBarLess(MakeType("P", "x", "x"), MakeType("p1", "x", "x")));
    // Values that are equal when case is ignored are in neither order, so the two count as one
    // type.
    EXPECT_FALSE(TypeOfBarLess(MakeType("p1", "AL", "x"), MakeType("P1", "al", "X")));
    EXPECT_FALSE(TypeOfBarLess(MakeType("P1", "al", "X"), MakeType("p1", "AL", "x")));
}

TEST_F(TypesOfBarsTest, DuplicateIgnoringCaseIsRefusedAndExactCaseIsFound)
{
    inventory.InsertTypeOfBar(MakeType("P1", "Al", "White", "04718263"));
    const std::string before = folder.Read("bfm");
    // The three fields are equal apart from case, so the insert is refused even though the stock
    // file differs, and the file stays byte for byte as it was.
    EXPECT_EQ(RaisedMessage([&] { inventory.InsertTypeOfBar(MakeType("p1", "al", "white", "11111111")); }),
              "The inserted type of bar already exists in the database!");
    EXPECT_EQ(inventory.CountTypesOfBars(), 1);
    EXPECT_EQ(folder.Read("bfm"), before);

    // Find needs exact case: "p1/al/white" ties with the stored type in the order, yet it returns
    // -1.
    EXPECT_EQ(inventory.FindTypeOfBar("P1", "Al", "White"), 0);
    EXPECT_EQ(inventory.FindTypeOfBar("p1", "al", "white"), -1);
    EXPECT_EQ(inventory.FindTypeOfBar("P2", "Al", "White"), -1);
}

TEST_F(TypesOfBarsTest, UpdateChangesOnlyTheNumbers)
{
    inventory.InsertTypeOfBar(MakeType("P1", "Al", "White", "04718263"));
    TYPE_OF_BAR update = MakeType("Other", "Steel", "Red", "99999999");
    update.price = 7;
    update.priceLength = 500;
    update.minReusedLength = 200;
    update.maxWasteLength = 20;
    update.defaultLength = 3000;
    // The identity fields and the stock file of the argument are ignored; only the five numbers
    // are copied into index 0.
    inventory.UpdateTypeOfBar(0, update);

    const TYPE_OF_BAR stored = inventory.GetTypeOfBar(0);
    EXPECT_EQ(stored.profileCode + stored.material + stored.color + stored.stockFile, "P1AlWhite04718263");
    EXPECT_EQ(stored.price, 7);
    EXPECT_EQ(stored.priceLength, 500);
    EXPECT_EQ(stored.minReusedLength, 200);
    EXPECT_EQ(stored.maxWasteLength, 20);
    EXPECT_EQ(stored.defaultLength, 3000);
    // The update is written at once, in version 2 field order.
    EXPECT_EQ(folder.Read("bfm"), BfmHeader() + "P1\nAl\nWhite\n04718263\n7.0000\n500.0000\n3000.0000\n200.0000\n20.0000\n");
}

TEST_F(TypesOfBarsTest, RemoveShiftsTheFollowingTypes)
{
    for (const char* code : {"A", "B", "C"}) {
        inventory.InsertTypeOfBar(MakeType(code, "x", "x"));
    }
    // Removing index 1 shifts C down to index 1, and the file is rewritten to match.
    inventory.RemoveTypeOfBar(1);
    EXPECT_EQ(Identities(inventory), (std::vector<std::string>{"A/x/x", "C/x/x"}));
    CInventoryData reloaded;
    reloaded.LoadTypesOfBars();
    EXPECT_EQ(Identities(reloaded), Identities(inventory));
}

TEST_F(TypesOfBarsTest, IndexOutsideTheListIsAFatalIndexError)
{
    inventory.InsertTypeOfBar(MakeType("P1", "Al", "White"));
    // -1 and one past the last index both fall outside a one-element list.
    for (const int index : {-1, 1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(RaisedMessage([&] { inventory.GetTypeOfBar(index); }),
                  "Fatal error: invalid index for GetTypeOfBar()!");
        EXPECT_EQ(RaisedMessage([&] { inventory.UpdateTypeOfBar(index, MakeType("a", "b", "c")); }),
                  "Fatal error: invalid index for UpdateTypeOfBar()!");
        EXPECT_EQ(RaisedMessage([&] { inventory.RemoveTypeOfBar(index); }),
                  "Fatal error: invalid index for RemoveTypeOfBar()!");
    }
    // The failed calls leave the list untouched.
    EXPECT_EQ(inventory.CountTypesOfBars(), 1);
    Language = 1;
    EXPECT_EQ(RaisedMessage([&] { inventory.GetTypeOfBar(5); }),
              "Eroare fatala: index invalid pentru GetTypeOfBar()!");
}

TEST_F(TypesOfBarsTest, IsUsedByTypeOfBarMatchesTheFieldOfTheKindExactly)
{
    inventory.InsertTypeOfBar(MakeType("P1", "Al", "Red"));
    // Each kind is matched against its own field, with exact case.
    EXPECT_TRUE(inventory.IsUsedByTypeOfBar(CategoryKind::ProfileCode, "P1"));
    EXPECT_TRUE(inventory.IsUsedByTypeOfBar(CategoryKind::Material, "Al"));
    EXPECT_TRUE(inventory.IsUsedByTypeOfBar(CategoryKind::Color, "Red"));
    EXPECT_FALSE(inventory.IsUsedByTypeOfBar(CategoryKind::Color, "red"));
    EXPECT_FALSE(inventory.IsUsedByTypeOfBar(CategoryKind::Material, "P1"));
    // A kind outside the enumerators matches no field.
    EXPECT_FALSE(inventory.IsUsedByTypeOfBar(static_cast<CategoryKind>(148), "P1"));
}

TEST_F(TypesOfBarsTest, FailedWriteLeavesThePreviousFileLoadable)
{
    inventory.InsertTypeOfBar(MakeType("P1", "Al", "White", "04718263"));
    const std::string before = folder.Read("bfm");
    // Arms a write failure for the next save and clears it straight after, so later writes behave
    // normally.
    SetWriteFailureForTesting(20);
    const std::string message = RaisedMessage([&] { inventory.InsertTypeOfBar(MakeType("P2", "Al", "White")); });
    SetWriteFailureForTesting(std::nullopt);
    // The write error names the file and the system's reason.
    EXPECT_EQ(message, "Bar manager file could not be written!\n" + folder.File("bfm") + ": No space left on device");
    EXPECT_EQ(inventory.CountTypesOfBars(), 2);  // the list in memory holds the change
    // The old file is still on disk unchanged, and a fresh load sees only P1.
    EXPECT_EQ(folder.Read("bfm"), before);
    CInventoryData reloaded;
    reloaded.LoadTypesOfBars();
    EXPECT_EQ(Identities(reloaded), std::vector<std::string>{"P1/Al/White"});
}

// A file edited by hand or written by another program may hold the types in any order:
// the list is sorted once after reading, so every look-up finds every type, and the next
// save writes the sorted order.
TEST_F(TypesOfBarsTest, AnUnsortedFileIsSortedOnLoadAndEveryTypeIsFound)
{
    folder.Write("bfm", BfmHeader() + "C\nx\nx\n1\n0\n0\n0\n0\n0\n" + "A\nx\nx\n2\n0\n0\n0\n0\n0\n" +
                            "b\nx\nx\n3\n0\n0\n0\n0\n0\n");
    inventory.LoadTypesOfBars();
    // Upper-cased, b falls between A and C.
    EXPECT_EQ(Identities(inventory), (std::vector<std::string>{"A/x/x", "b/x/x", "C/x/x"}));
    EXPECT_EQ(inventory.FindTypeOfBar("C", "x", "x"), 2);
    EXPECT_EQ(inventory.FindTypeOfBar("A", "x", "x"), 0);
    // The stock file "1" stays with C, which came first in the file, through the sort.
    EXPECT_EQ(inventory.GetTypeOfBar(2).stockFile, "1");
    // The duplicate check runs on the sorted list, so a case variant of A is refused.
    EXPECT_EQ(RaisedMessage([&] { inventory.InsertTypeOfBar(MakeType("a", "X", "X")); }),
              "The inserted type of bar already exists in the database!");
    inventory.InsertTypeOfBar(MakeType("B1", "x", "x"));
    // B1 is longer than b and shares its prefix, so it goes after b and before C.
    EXPECT_EQ(Identities(inventory), (std::vector<std::string>{"A/x/x", "b/x/x", "B1/x/x", "C/x/x"}));
    CInventoryData reloaded;
    reloaded.LoadTypesOfBars();
    EXPECT_EQ(Identities(reloaded), Identities(inventory));
}

// The accented letters of the Western code page compare as their capitals: Z, a-umlaut 1,
// A-umlaut 2 is the list order, and each is found.
TEST_F(TypesOfBarsTest, AccentedLettersCompareAsTheirCapitals)
{
    folder.Write("bfm", BfmHeader() + "Z\nx\nx\n1\n0\n0\n0\n0\n0\n" + "\xE4" "1\nx\nx\n2\n0\n0\n0\n0\n0\n" +
                            "\xC4" "2\nx\nx\n3\n0\n0\n0\n0\n0\n");
    inventory.LoadTypesOfBars();
    EXPECT_EQ(Identities(inventory), (std::vector<std::string>{"Z/x/x", "\xE4" "1/x/x", "\xC4" "2/x/x"}));
    EXPECT_EQ(inventory.FindTypeOfBar("Z", "x", "x"), 0);
    EXPECT_EQ(inventory.FindTypeOfBar("\xE4" "1", "x", "x"), 1);
    EXPECT_EQ(inventory.FindTypeOfBar("\xC4" "2", "x", "x"), 2);
    // Upper-casing makes the first byte of this code equal to that of the stored second type, so
    // the insert is a duplicate.
    EXPECT_EQ(RaisedMessage([&] { inventory.InsertTypeOfBar(MakeType("\xC4" "1", "X", "X")); }),
              "The inserted type of bar already exists in the database!");
}

TEST(UpperByte, TheWesternTableForAllBytes)
{
    // Counts every byte that UpperByte changes, to show that the three groups below make up the
    // whole table.
    int changed = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const unsigned char upper = UpperByte(static_cast<char>(byte));
        if (upper == byte) {
            continue;
        }
        ++changed;
        const bool ascii = byte >= 'a' && byte <= 'z';
        // 0xE0 to 0xFE is 31 bytes, which leaves 30 once 0xF7 is excluded.
        const bool accented = byte >= 0xE0 && byte <= 0xFE && byte != 0xF7;
        if (ascii || accented) {
            EXPECT_EQ(upper, byte - 0x20) << byte;
        } else {
            EXPECT_TRUE((byte == 0x9A && upper == 0x8A) || (byte == 0x9C && upper == 0x8C) ||
                        (byte == 0xFF && upper == 0x9F))
                << byte;
        }
    }
    // 26 ASCII letters, 30 accented bytes and 3 single pairs give 59 changed bytes.
    EXPECT_EQ(changed, 26 + 30 + 3);
    // The division sign, sharp s, micro and the capitals themselves stay.
    for (const int byte : {0xF7, 0xDF, 0xB5, 0xC0, 0x8A, 0x9F, int{'A'}, int{'_'}}) {
        EXPECT_EQ(UpperByte(static_cast<char>(byte)), byte) << byte;
    }
}

}  // namespace
