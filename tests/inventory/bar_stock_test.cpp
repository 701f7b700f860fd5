/*
 * Tests the stock of one type of bar. That stock is a text file of length and quantity line pairs,
 * read into a sorted list of entries for the selected type. The fixture adds one type whose stock
 * file is 04718263; Select writes a stock text and selects it, and Entries prints the list in
 * memory so it can be compared with the file. Each change is checked to write the whole list back,
 * to leave the file as it was when the write fails or is refused, and to read the files again
 * rather than overwrite them when another object changed them on disk. Other tests check which
 * names a type may use as its stock file.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/settings.h"
#include "inventory_fixture.h"

namespace {

// One type of bar, selected, whose stock file starts with `stock`.
class BarStockTest : public InventoryTest {
protected:
    void SetUp() override
    {
        AddType("P1", "Al", "White", "04718263");
        folder.Write("04718263", "");
    }

    // The file is written before SelectStock, since selecting is what reads the stock into memory.
    void Select(const std::string& stock)
    {
        folder.Write("04718263", stock);
        inventory.SelectStock(0);
    }

    std::string StockFile() const { return folder.Read("04718263"); }

    // Prints each entry as the length with four decimals, x, the quantity and a space, as in
    // "2500.0000x1 6000.0000x3 " with its trailing space.
    std::string Entries() const
    {
        std::string text;
        for (int i = 0; i < inventory.CountBars(); ++i) {
            const BAR bar = inventory.GetBar(i);
            text += NumberToText(bar.length, 4) + "x" + std::to_string(bar.quantity) + " ";
        }
        return text;
    }
};

TEST_F(BarStockTest, WritesAndReadsTheStockTextInArrayOrder)
{
    // Entries are written in the given order, each as a length line with four decimals and a
    // quantity line.
    inventory.WriteBarStock(0, {BAR{6000, 3}, BAR{2500.5, 1}});
    EXPECT_EQ(StockFile(), "6000.0000\n3\n2500.5000\n1\n");
    std::vector<BAR> stock;
    inventory.ReadBarStock(0, stock);
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(stock[0].length, 6000);
    EXPECT_EQ(stock[0].quantity, 3);
    EXPECT_EQ(stock[1].length, 2500.5);
    EXPECT_EQ(stock[1].quantity, 1);

    // An empty list gives an empty file, and reading that file gives no entries.
    inventory.WriteBarStock(0, {});
    EXPECT_EQ(StockFile(), "");
    stock.clear();
    inventory.ReadBarStock(0, stock);
    EXPECT_TRUE(stock.empty());
}

TEST_F(BarStockTest, ReadingToleratesOddEntries)
{
    struct CASE {
        const char* file;
        const char* entries;
    };
    // Reading stops at the first quantity that cannot be read, and a negative quantity is kept. A
    // length that is not an unsigned number reads as 0, any whitespace separates values, and a
    // quantity too large for an int is held at 2147483647.
    const CASE cases[] = {
        {"6000.0000\n3\n2500.0000\n", "6000.0000x3 "},            // quantity missing at the end
        {"6000.0000\n3\n2500.0000\nabc\n1\n", "6000.0000x3 "},    // unreadable quantity ends the stock
        {"6000.0000\n-4\n", "6000.0000x-4 "},
        {"-5\n2\nx\n1\n", "0.0000x2 0.0000x1 "},                 // lengths that are not unsigned numbers
        {"  6000\r\n\t3   ", "6000.0000x3 "},
        {"6000\n99999999999999999999\n", "6000.0000x2147483647 "},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        Select(c.file);
        EXPECT_EQ(Entries(), c.entries);
    }
}

TEST_F(BarStockTest, AddBarsMergesInsertsSortedAndErasesEmptiedEntries)
{
    Select("2500.0000\n1\n6000.0000\n3\n");
    // A new length is inserted in sorted place and -2 is returned; FindBar then finds it at index
    // 1.
    EXPECT_EQ(inventory.AddBars(BAR{4000, 2}), -2);
    EXPECT_EQ(Entries(), "2500.0000x1 4000.0000x2 6000.0000x3 ");
    EXPECT_EQ(inventory.FindBar(4000), 1);

    // A merge that leaves quantity 0 erases the entry and returns its former index, 1.
    EXPECT_EQ(inventory.AddBars(BAR{4000, -2}), 1);
    EXPECT_EQ(Entries(), "2500.0000x1 6000.0000x3 ");

    // Merging into an existing entry returns -1.
    EXPECT_EQ(inventory.AddBars(BAR{6000, -1}), -1);
    EXPECT_EQ(Entries(), "2500.0000x1 6000.0000x2 ");

    // A new length with a negative quantity is still inserted, returns -2 and is written with its
    // -2.
    EXPECT_EQ(inventory.AddBars(BAR{5000, -2}), -2);
    EXPECT_EQ(Entries(), "2500.0000x1 5000.0000x-2 6000.0000x2 ");
    EXPECT_EQ(StockFile(), "2500.0000\n1\n5000.0000\n-2\n6000.0000\n2\n");
}

TEST_F(BarStockTest, SameLengthFollowsTheDisplayPrecision)
{
    // With Precision 0, 1000.2 and 1000.4 show alike, so they merge into the existing entry, which
    // keeps its length 1000.2. With Precision 1 they show differently and become two entries.
    LengthUnit = 0;
    Precision = 0;
    Select("1000.2000\n1\n");
    EXPECT_EQ(inventory.AddBars(BAR{1000.4, 1}), -1);
    EXPECT_EQ(Entries(), "1000.2000x2 ");

    Precision = 1;
    Select("1000.2000\n1\n");
    EXPECT_EQ(inventory.AddBars(BAR{1000.4, 1}), -2);
    EXPECT_EQ(Entries(), "1000.2000x1 1000.4000x1 ");
}

TEST_F(BarStockTest, AddedLengthIsCutToFourDecimals)
{
    Select("");
    // 1234.56789 is cut, not rounded, to 1234.5678; rounding would have given 1234.5679.
    inventory.AddBars(BAR{1234.56789, 1});
    EXPECT_EQ(inventory.GetBar(0).length, 1234.5678);
    EXPECT_EQ(StockFile(), "1234.5678\n1\n");
}

TEST_F(BarStockTest, RefusedAdditionsLeaveStockAndFileAlone)
{
    Select("6000.0000\n3\n");
    // Overwriting the file after selecting makes any write by the calls below show.
    folder.Write("04718263", "untouched");
    // A zero quantity or a zero length is refused with -1, and so is any addition once nothing is
    // selected.
    EXPECT_EQ(inventory.AddBars(BAR{6000, 0}), -1);
    EXPECT_EQ(inventory.AddBars(BAR{0, 5}), -1);
    inventory.ClearStock();
    EXPECT_EQ(inventory.SelectedTypeOfBar(), -1);
    EXPECT_EQ(inventory.AddBars(BAR{6000, 1}), -1);
    EXPECT_EQ(StockFile(), "untouched");
}

TEST_F(BarStockTest, SetBarQuantityKeepsAnEntrySetToZero)
{
    Select("6000.0000\n3\n");
    // Unlike AddBars, setting a quantity to zero keeps the entry, and the 0 is written.
    inventory.SetBarQuantity(0, BAR{6000, 0});
    EXPECT_EQ(Entries(), "6000.0000x0 ");
    EXPECT_EQ(StockFile(), "6000.0000\n0\n");
    // A bar of another length changes nothing.
    inventory.SetBarQuantity(0, BAR{5000, 7});
    EXPECT_EQ(Entries(), "6000.0000x0 ");
}

TEST_F(BarStockTest, RemoveBarErasesAndWrites)
{
    Select("2500.0000\n1\n6000.0000\n3\n");
    inventory.RemoveBar(0);
    EXPECT_EQ(Entries(), "6000.0000x3 ");
    EXPECT_EQ(StockFile(), "6000.0000\n3\n");
}

TEST_F(BarStockTest, IndexErrorsNameTheOperation)
{
    Select("6000.0000\n3\n");
    // -1 and 1 are both out of range for the single entry. SetBarQuantity and RemoveBar report
    // GetBar() in their message; ReadBarStock and WriteBarStock report their own names.
    for (const int index : {-1, 1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(RaisedMessage([&] { inventory.GetBar(index); }), "Fatal error: invalid index for GetBar()!");
        EXPECT_EQ(RaisedMessage([&] { inventory.SetBarQuantity(index, BAR{6000, 1}); }),
                  "Fatal error: invalid index for GetBar()!");
        EXPECT_EQ(RaisedMessage([&] { inventory.RemoveBar(index); }), "Fatal error: invalid index for GetBar()!");
        std::vector<BAR> stock;
        EXPECT_EQ(RaisedMessage([&] { inventory.ReadBarStock(index, stock); }),
                  "Fatal error: invalid index for ReadBarStock()!");
        EXPECT_EQ(RaisedMessage([&] { inventory.WriteBarStock(index, stock); }),
                  "Fatal error: invalid index for WriteBarStock()!");
    }
    // None of the failed calls touched the entry.
    EXPECT_EQ(Entries(), "6000.0000x3 ");
    // Language 1 translates the whole message.
    Language = 1;
    EXPECT_EQ(RaisedMessage([&] { inventory.GetBar(3); }), "Eroare fatala: index invalid pentru GetBar()!");
}

TEST_F(BarStockTest, MissingStockFileLeavesNothingSelected)
{
    Select("6000.0000\n3\n");
    // Selecting again after the file is gone must clear the selection and the entries rather than
    // keep the old ones.
    std::filesystem::remove(folder.File("04718263"));
    EXPECT_EQ(RaisedMessage([&] { inventory.SelectStock(0); }),
              FileErrorMessage("Stock file could not be opened!", folder.File("04718263")));
    EXPECT_EQ(inventory.SelectedTypeOfBar(), -1);
    EXPECT_EQ(inventory.CountBars(), 0);
}

TEST_F(BarStockTest, FailedWriteLeavesThePreviousStockFile)
{
    Select("2500.0000\n1\n6000.0000\n3\n");
    // The write of the merged list fails. The file must keep its full previous text, not a partial
    // one.
    SetWriteFailureForTesting(12);
    const std::string message = RaisedMessage([&] { inventory.AddBars(BAR{4000, 2}); });
    SetWriteFailureForTesting(std::nullopt);
    EXPECT_EQ(message, "Stock file could not be written!\n" + folder.File("04718263") + ": No space left on device");
    EXPECT_EQ(StockFile(), "2500.0000\n1\n6000.0000\n3\n");
    EXPECT_EQ(inventory.CountBars(), 3);  // memory already holds the change
}

// A hand-edited or crafted bar manager file can name any file as a type's stock: only 8
// decimal digits that no other type names are a stock file; anything else is stock that
// cannot be opened and is never written, so no other data file can be overwritten by it.
TEST_F(BarStockTest, OnlyAnEightDigitNameOfOneTypeIsAStockFile)
{
    // A path beside the program folder that the ../outside case would reach if that name were used
    // as a stock file.
    const std::string outside = (std::filesystem::path(folder.Path()).parent_path() / "outside").string();
    for (const std::string name : {"../outside", "bfm", "colors.dat", "1234567", "123456789", "0471826x",
                                   "04718263.tmp-aaaaaa", "demo.so"}) {
        SCOPED_TRACE(name);
        // Each round writes a bar manager file with P1 on the real stock file and P9 on the name
        // under test, then reloads, so type 1 carries that name.
        folder.Write("bfm", BfmHeader() + "P1\nAl\nWhite\n04718263\n0\n0\n0\n0\n0\n" + "P9\nAl\nWhite\n" +
                                name + "\n0\n0\n0\n0\n0\n");
        const std::string bfm = folder.Read("bfm");
        inventory.LoadTypesOfBars();
        std::vector<BAR> stock;
        EXPECT_EQ(RaisedMessage([&] { inventory.ReadBarStock(1, stock); }), "Stock file could not be opened!");
        const std::string refused = "Stock file could not be written!\n" + folder.File(name);
        EXPECT_EQ(RaisedMessage([&] { inventory.WriteBarStock(1, {BAR{1, 1}}); }), refused);
        // WriteBarStocks changes two types at once. The refusal for type 1 must also keep type 0's
        // file unwritten, as the empty StockFile check confirms.
        EXPECT_EQ(RaisedMessage([&] { inventory.WriteBarStocks({{0, {BAR{2, 2}}}, {1, {BAR{1, 1}}}}); }), refused);
        // StockFilePath yields nothing for type 1.
        EXPECT_FALSE(inventory.StockFilePath(1));
        EXPECT_EQ(folder.Read("bfm"), bfm);
        EXPECT_EQ(StockFile(), "") << "a refused change writes none of its files";
        EXPECT_FALSE(std::filesystem::exists(outside));
    }

    // Two types naming one file: neither owns it.
    folder.Write("bfm", BfmHeader() + "P1\nAl\nWhite\n04718263\n0\n0\n0\n0\n0\n" +
                            "P2\nAl\nWhite\n04718263\n0\n0\n0\n0\n0\n");
    inventory.LoadTypesOfBars();
    for (int type : {0, 1}) {
        std::vector<BAR> stock;
        EXPECT_EQ(RaisedMessage([&] { inventory.ReadBarStock(type, stock); }), "Stock file could not be opened!");
        EXPECT_EQ(RaisedMessage([&] { inventory.WriteBarStock(type, {BAR{1, 1}}); }),
                  "Stock file could not be written!\n" + folder.File("04718263"));
    }
    // Once one of them is removed, the other one's stock is its own again.
    inventory.RemoveTypeOfBar(1);
    inventory.WriteBarStock(0, {BAR{1, 1}});
    EXPECT_EQ(StockFile(), "1.0000\n1\n");
}

TEST_F(BarStockTest, CreateStockFileMakesDistinctEmptyFiles)
{
    std::set<std::string> names;
    // Twenty calls must give twenty different eight-digit names, each already present as an empty
    // file; the set's size proves they are distinct.
    for (int i = 0; i < 20; ++i) {
        const std::string name = CInventoryData::CreateStockFile();
        EXPECT_EQ(name.size(), 8u);
        EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_TRUE(folder.Exists(name));
        EXPECT_EQ(folder.Read(name), "");
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20u);
}

}  // namespace

namespace {

// Another program changes the files meanwhile (here a second inventory object, as the
// command line would): nothing of its change is written over; the files are read again.
TEST_F(BarStockTest, AChangeOnDiskIsReadAgainInsteadOfWrittenOver)
{
    int reloads = 0;
    // The listener counts each time the inventory reads its files again after finding them
    // changed.
    inventory.SetReloadListener([&reloads] { ++reloads; });
    inventory.LoadTypesOfBars();
    Select("6000.0000\n5\n");

    // other loads its own list from the same folder, so its write is a change this inventory has
    // not seen.
    CInventoryData other;
    other.LoadTypesOfBars();
    other.WriteBarStocks({{0, {BAR{909, 1}}}});
    const std::string changed = "The file was changed by another program and has been read again; make your change "
                                "once more:\n";
    // The addition is refused with the changed-file message naming the stock file. The file keeps
    // other's content, the entries now show it, and the listener has run once.
    EXPECT_EQ(RaisedMessage([&] { inventory.AddBars(BAR{6000, 1}); }), changed + folder.File("04718263"));
    EXPECT_EQ(StockFile(), "909.0000\n1\n");
    EXPECT_EQ(Entries(), "909.0000x1 ");
    EXPECT_EQ(reloads, 1);
    // After the reload the same call succeeds and adds to the content read from disk.
    inventory.AddBars(BAR{6000, 1});
    EXPECT_EQ(StockFile(), "909.0000\n1\n6000.0000\n1\n");
    other.WriteBarStocks({{0, {BAR{909, 2}}}});
    EXPECT_EQ(RaisedMessage([&] { inventory.RemoveBar(0); }), changed + folder.File("04718263"));
    // The refused RemoveBar read the stock again, so SetBarQuantity on the fresh 909 entry
    // succeeds with no message.
    EXPECT_EQ(RaisedMessage([&] { inventory.SetBarQuantity(0, BAR{909, 7}); }), "");
    EXPECT_EQ(StockFile(), "909.0000\n7\n");

    // The list of types: a type another program added stays.
    other.LoadTypesOfBars();
    other.InsertTypeOfBar(MakeType("P2", "Al", "White", "11111111"));
    // Kept to prove that the refused update leaves the bar manager file untouched.
    const std::string bfm = folder.Read("bfm");
    EXPECT_EQ(RaisedMessage([&] { inventory.UpdateTypeOfBar(0, MakeType("P1", "Al", "White")); }),
              changed + folder.File("bfm"));
    EXPECT_EQ(folder.Read("bfm"), bfm);
    EXPECT_EQ(inventory.CountTypesOfBars(), 2);
    // Reading the list of types again also drops the selection. The count is 3 because the refused
    // RemoveBar had reloaded once before this.
    EXPECT_EQ(inventory.SelectedTypeOfBar(), -1);
    EXPECT_EQ(reloads, 3);
    // Retried after the reload, the update succeeds and keeps other's added type, as other's count
    // of 2 shows.
    inventory.UpdateTypeOfBar(0, MakeType("P1", "Al", "White"));
    other.LoadTypesOfBars();
    EXPECT_EQ(other.CountTypesOfBars(), 2);
    other.RemoveTypeOfBar(1);
    // other removed type 1 after this inventory last read the list, so the insert is refused and
    // the list is read again, leaving one type.
    EXPECT_EQ(RaisedMessage([&] { inventory.InsertTypeOfBar(MakeType("P3", "Al", "White", "22222222")); }),
              changed + folder.File("bfm"));
    EXPECT_EQ(inventory.CountTypesOfBars(), 1);
}

} // namespace
