/*
 * Checks CSV import and export of orders and stock against a job with two types: P1, which has
 * stock, and P_2, which has none. Reading returns an import object that holds the accepted rows,
 * their source lines and one problem for each refused row. The job itself changes through
 * ApplyOrderImport or ApplyStockImport, which take that object. Export followed by re-import shows
 * that the written text reads back in the same unit and that formula-like texts are kept.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/language.h"
#include "inventory/stock_csv.h"
#include "job/order_csv.h"
#include "job_fixture.h"

namespace {

class CsvImportTest : public JobTest {
protected:
    void SetUp() override
    {
        // P1 starts with one stock entry of length 6000 and quantity 2, which the stock test below
        // reduces by one.
        AddType("P1", {{6000, 2}});
        // The underscore in P_2 is what import rows that write a space in its place still reach.
        AddType("P_2", {});
    }
    // Builds one "line: reason" row per problem, so a whole list compares as a single string.
    std::string ProblemsText(const std::vector<CSV_ROW_PROBLEM>& problems)
    {
        std::string text;
        for (const CSV_ROW_PROBLEM& problem : problems) {
            text += std::to_string(problem.line) + ": " + problem.reason + "\n";
        }
        return text;
    }
};

TEST_F(CsvImportTest, OrdersFromAnyColumnOrderAndEitherLanguage)
{
    const std::string text = "\xEF\xBB\xBF" "Cantitate;Lungime;Culoare;Material;Cod profil;Identificator\r\n"
                             "3;2500;WHITE;AL;P1;A1\r\n"
                             "1;1250,5;WHITE;AL;P 2;\r\n"         // comma is no decimal point: unreadable
                             "2;\"1250.5\";WHITE;AL;P 2;door left\r\n"
                             "0;100;WHITE;AL;P1;Z\r\n"
                             "-1;100;WHITE;AL;P1;Z\r\n"
                             "1;100;BLACK;AL;P1;Z\r\n"
                             "1;100;WHITE\r\n"
                             "x;100;WHITE;AL;P1;Z\r\n";
    const ORDER_IMPORT import = ReadOrdersCsv(data, text, 0);
    EXPECT_EQ(ProblemsText(import.problems), "3: unreadable length\n"
                                             "5: zero quantity\n"
                                             "6: unreadable quantity\n"
                                             "7: unknown type of bar\n"
                                             "8: missing fields\n"
                                             "9: unreadable quantity\n");
    ASSERT_EQ(import.orders.size(), 2u);
    EXPECT_EQ(import.lines, (std::vector<int>{2, 4}));
    // Spaces in text fields become underscores, which is how "P 2" finds the type P_2.
    EXPECT_EQ(import.orders[1].profileCode, "P_2");
    EXPECT_EQ(import.orders[1].identifier, "door_left");
    EXPECT_EQ(import.orders[1].length, 1250.5);

    ApplyOrderImport(data, import);
    EXPECT_EQ(data.CountOrders(), 2);
    // 5 pieces is the quantity 3 of A1 plus the 2 of door_left.
    EXPECT_EQ(data.CountPieces(), 5);
    // Applying the import marks the job unsaved.
    EXPECT_FALSE(data.IsJobSaved());
}

TEST_F(CsvImportTest, MissingColumnsRefuseTheWholeFile)
{
    // An empty text and a header without a quantity column are both refused as a whole.
    for (const std::string text : {"", "Profile code,Material,Color,Length\nP1,AL,WHITE,100\n"}) {
        EXPECT_EQ(RaisedMessage([&] { ReadOrdersCsv(data, text, 0); }), "The file does not name all the needed columns!");
    }
    Language = 1;
    EXPECT_EQ(RaisedMessage([&] { ReadStockCsv(data, "a,b", 0); }), "Fisierul nu contine toate coloanele necesare!");
    Language = 0;
    // The identifier column may be left out.
    EXPECT_EQ(ReadOrdersCsv(data, "profile code,material,color,length,quantity\nP1,AL,WHITE,100,1\n", 0).orders.size(),
              1u);
}

TEST_F(CsvImportTest, ExportedOrdersReadBackInTheUnitOfTheSettings)
{
    for (ORDER order : {MakeOrder("P1", 2500.25, 3, "A,1"), MakeOrder("P_2", 5276.85, 1, "")}) {
        data.AddOrder(order);
    }
    // Each unit writes the lengths and reads them back in that same unit; unit 14 is allowed a
    // wider 0.8 tolerance on the round trip.
    for (const int unit : {0, 5, 14}) {
        const std::string text = WriteOrdersCsv(data, unit, 4);
        const ORDER_IMPORT import = ReadOrdersCsv(data, text, unit);
        ASSERT_EQ(import.orders.size(), 2u) << text;
        // "A,1" contains the separator, so it is quoted on export and unquoted on import.
        EXPECT_EQ(import.orders[0].identifier, "A,1");
        EXPECT_EQ(import.orders[1].identifier, "");
        EXPECT_NEAR(import.orders[1].length, 5276.85, unit == 14 ? 0.8 : 0.01) << text;
    }
    // The last argument sets the decimals, here one: 2500.25 is written as 2500.2 and 5276.85 as
    // 5276.8. Lines end in CRLF.
    EXPECT_EQ(WriteOrdersCsv(data, 0, 1), "Profile code,Material,Color,Identifier,Length,Quantity\r\n"
                                          "P1,AL,WHITE,\"A,1\",2500.2,3\r\n"
                                          "P_2,AL,WHITE,,5276.8,1\r\n");
}

TEST_F(CsvImportTest, ThousandsOfRows)
{
    std::string text = "profile code,material,color,identifier,length,quantity\n";
    for (int i = 0; i < 10000; ++i) {
        // Every row with i % 1000 == 999 has quantity 0, which gives 10 refused rows and 9990
        // accepted.
        text += "P1,AL,WHITE,R" + std::to_string(i) + "," + std::to_string(100 + i % 900) + "," +
                (i % 1000 == 999 ? "0" : "2") + "\n";
    }
    const ORDER_IMPORT import = ReadOrdersCsv(data, text, 0);
    EXPECT_EQ(import.orders.size(), 9990u);
    EXPECT_EQ(import.problems.size(), 10u);
    ApplyOrderImport(data, import);
    EXPECT_EQ(data.CountOrders(), 9990);
}

TEST_F(CsvImportTest, FormulaTextsAreExportedAsTextAndImportedBack)
{
    AddType("=HYPERLINK(\"x\")", {{6000, 2}});
    for (ORDER order : {MakeOrder("=HYPERLINK(\"x\")", 1000, 1, "@SUM(1)"), MakeOrder("P1", 500, 2, "-1+2")}) {
        data.AddOrder(order);
    }
    const std::string orders = WriteOrdersCsv(data, 0, 0);
    // Texts that start with =, @ or - get a leading apostrophe; quotes inside a field are doubled
    // and the field is quoted.
    EXPECT_EQ(orders, "Profile code,Material,Color,Identifier,Length,Quantity\r\n"
                      "\"'=HYPERLINK(\"\"x\"\")\",AL,WHITE,'@SUM(1),1000,1\r\n"
                      "P1,AL,WHITE,'-1+2,500,2\r\n");
    const ORDER_IMPORT import = ReadOrdersCsv(data, orders, 0);
    ASSERT_EQ(import.orders.size(), 2u);
    // Import strips the apostrophe and the quoting, which restores the texts as they were added.
    EXPECT_EQ(import.orders[0].profileCode, "=HYPERLINK(\"x\")");
    EXPECT_EQ(import.orders[0].identifier, "@SUM(1)");
    EXPECT_EQ(import.orders[1].identifier, "-1+2");

    const std::string stock = WriteStockCsv(data, 0, 0);
    // The stock export marks the profile code of its first data row in the same way.
    EXPECT_EQ(stock.substr(stock.find('\n') + 1, 38), "\"'=HYPERLINK(\"\"x\"\")\",AL,WHITE,6000,2\r\n");
    EXPECT_TRUE(ReadStockCsv(data, stock, 0).problems.empty());
}

TEST_F(CsvImportTest, StockRowsGoThroughAddBars)
{
    const STOCK_IMPORT import = ReadStockCsv(data,
                                             "Color,Material,Profile code,Length,Quantity\n"
                                             "WHITE,AL,P1,6000,-1\n"
                                             "WHITE,AL,P1,3000,4\n"
                                             "WHITE,AL,P_2,1000,2\n"
                                             "WHITE,AL,P1,3000,0\n",
                                             0);
    // A negative quantity is not a problem for stock rows; only zero is.
    EXPECT_EQ(ProblemsText(import.problems), "5: zero quantity\n");
    data.SelectStock(TypeIndex("P_2"));
    ApplyStockImport(data, import);
    // Applying the import keeps the stock selection on P_2.
    EXPECT_EQ(data.SelectedTypeOfBar(), TypeIndex("P_2"));
    EXPECT_EQ(data.CountBars(), 1);
    const std::vector<BAR> stock = Stock("P1");
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(stock[0].length, 3000);
    EXPECT_EQ(stock[0].quantity, 4);
    // The -1 row removes one of P1's two 6000 bars; the shorter 3000 entry is listed first.
    EXPECT_EQ(stock[1].quantity, 1);
    EXPECT_EQ(WriteStockCsv(data, 0, 0), "Profile code,Material,Color,Length,Quantity\r\n"
                                         "P1,AL,WHITE,3000,4\r\n"
                                         "P1,AL,WHITE,6000,1\r\n"
                                         "P_2,AL,WHITE,1000,2\r\n");
}

} // namespace
