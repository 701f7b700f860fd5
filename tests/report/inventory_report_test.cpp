/*
 * Checks the inventory report against stored golden pages and against specific strings in the
 * generated HTML. Each test builds its data on the ReportTest fixture with AddTypes or
 * InsertTypeOfBar. It then sets the globals Language, LengthUnit, Precision and Currency.
 * WriteInventoryReport is expected to write the page to the given path and open it once through
 * the platform shell. BuildInventoryReport only returns the page text. Other tests cover escaping,
 * refusing an unpriceable type, a path in a nonexistent folder, the most negative quantity, the
 * default file name and reading the four section flags from settings.
 */
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/atomic_file.h"
#include "core/language.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "report/inventory_report.h"
#include "report_fixture.h"

namespace {

// The flags are positional; going by the section cases below they are stockInfo, stockDetails,
// totalCost and barsBought, in that order.
constexpr INVENTORY_REPORT_FLAGS kAllSections{true, true, true, true};
constexpr INVENTORY_REPORT_FLAGS kNoSection{};

// 2 bars in stock, an entry used up (0) and one taken beyond the stock (-2); type 1 has an
// empty stock.
constexpr const char* kStock0 = "6000.0000 2\n2500.0000 0\n3000.0000 -2\n";

// One golden case. `file` names the expected page and, up to its first dot, the test. When
// `withTypes` is false AddTypes is skipped, so the page is built from an empty list of types.
struct INVENTORY_GOLDEN {
    const char* file;
    std::uint32_t language;
    int unit;
    int precision;
    INVENTORY_REPORT_FLAGS flags;
    bool withTypes;
    const char* currency;
};

const INVENTORY_GOLDEN kInventoryGoldens[] = {
    {"inventory_all_en.html", 0, 0, 0, kAllSections, true, "EUR"},
    // No types of bars: the section headings, empty tables and totals of 0.00.
    {"inventory_no_types_ro.html", 1, 0, 0, kAllSections, false, "RON"},
    // Stock info alone, its lengths in decimal inches.
    {"inventory_info_inches_en.html", 0, 3, 1, {true, false, false, false}, true, "EUR"},
};

// Found by argument-dependent lookup, since it shares the anonymous namespace with the struct, so
// gtest names a failing case by its golden file instead of dumping the struct's bytes.
void PrintTo(const INVENTORY_GOLDEN& golden, std::ostream* out) { *out << golden.file; }

class InventoryReportGoldenTest : public ReportTest, public ::testing::WithParamInterface<INVENTORY_GOLDEN> {};

TEST_P(InventoryReportGoldenTest, PageEqualsTheExpectedFile)
{
    const INVENTORY_GOLDEN& golden = GetParam();
    if (golden.withTypes) {
        AddTypes(kStock0, "");
    }
    // The globals are set before writing because the report reads them while it formats the page.
    Language = golden.language;
    LengthUnit = golden.unit;
    Precision = golden.precision;
    Currency = golden.currency;

    WriteInventoryReport(data, golden.flags, ReportPath());

    // The comparison is byte for byte, so any change of markup or number format needs the golden
    // file updated too.
    EXPECT_EQ(ReadWholeFile(ReportPath()), GoldenPage(golden.file));
    // The written path must have been opened exactly once, and only after the write succeeded.
    EXPECT_EQ(platform.openedWithShell, std::vector<std::string>{ReportPath()});
}

INSTANTIATE_TEST_SUITE_P(Pages, InventoryReportGoldenTest, ::testing::ValuesIn(kInventoryGoldens),
                         [](const ::testing::TestParamInfo<INVENTORY_GOLDEN>& info) {
                             std::string name = info.param.file;
                             // For example "inventory_all_en.html" becomes "inventory_all_en",
                             // because gtest test names may not contain a dot. A name with no dot
                             // would be kept whole, since find returns npos.
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

TEST_F(ReportTest, InventoryStockDetailsAloneShowTheTablesWithoutTheFigures)
{
    // Type 0 gets kStock0 and type 1 an empty stock, which the expected strings show under the
    // names White and Black.
    AddTypes(kStock0, "");

    const std::string page = BuildInventoryReport(data, {false, true, false, false});

    EXPECT_NE(page.find("<b>White</b><br><table border='1' width='10'><tr><td><b>Lgth.</b>"), std::string::npos);
    // Black's table closes straight after it opens because its stock file is empty.
    EXPECT_NE(page.find("<b>Black</b><br><table border='1' width='10'></table><br><hr"), std::string::npos);
    // With only the details section on, neither cost nor totals text may appear anywhere on the
    // page.
    EXPECT_EQ(page.find("Cost of"), std::string::npos);
    EXPECT_EQ(page.find("Total"), std::string::npos);
}

TEST_F(ReportTest, InventoryReportEscapesTheCurrency)
{
    AddTypes(kStock0, "");
    Currency = "<$>";

    const std::string page = BuildInventoryReport(data, kAllSections);

    EXPECT_NE(page.find("150.00 &lt;$&gt;</td>"), std::string::npos);
    // Checking that the raw form occurs nowhere proves the currency is escaped in every place it
    // is printed, not just in the checked cell.
    EXPECT_EQ(page.find("<$>"), std::string::npos);
}

// Every section that prices the bars of a type refuses one whose price length cannot
// divide; a page without such a section is written as usual.
struct SECTION_CASE {
    const char* name;
    INVENTORY_REPORT_FLAGS flags;
    // The expected CException message, where "" means nothing may be raised.
    const char* raised;
};

class InventoryReportInvalidPriceLengthTest : public ReportTest,
                                              public ::testing::WithParamInterface<SECTION_CASE> {};

TEST_P(InventoryReportInvalidPriceLengthTest, StopsEverySectionThatPrices)
{
    AddTypes(kStock0, "");
    // This writes the stock file that the added type names, with one entry taken beyond the stock
    // and one in stock.
    folder.Write("10000003", "1000.0000 -1\n2000.0000 3\n");
    // The sixth field is the price length, here 0, which the section comment calls a length that
    // cannot divide.
    data.InsertTypeOfBar(TYPE_OF_BAR{"Z9", "Wood", "Red", "10000003", 5, 0, 10, 10, 3000});

    EXPECT_EQ(RaisedMessage([&] { WriteInventoryReport(data, GetParam().flags, ReportPath()); }), GetParam().raised);
    // A refused report must leave no page on disk, so the check is made before anything is
    // written.
    EXPECT_EQ(folder.Exists("report/test.html"), std::string(GetParam().raised).empty());
    // The shell open happens only for a page that was actually written.
    EXPECT_EQ(platform.openedWithShell.size(), std::string(GetParam().raised).empty() ? 1u : 0u);
}

// Each pricing section alone raises, while the empty selection writes the page; so the check is
// tied to the sections and not to the data alone.
INSTANTIATE_TEST_SUITE_P(Sections, InventoryReportInvalidPriceLengthTest,
                         ::testing::Values(SECTION_CASE{"StockInfo", {true, false, false, false}, "Stock is invalid!"},
                                           SECTION_CASE{"StockDetails", {false, true, false, false}, "Stock is invalid!"},
                                           SECTION_CASE{"TotalCost", {false, false, true, false}, "Stock is invalid!"},
                                           SECTION_CASE{"BarsBought", {false, false, false, true}, "Stock is invalid!"},
                                           SECTION_CASE{"NoSection", kNoSection, ""}),
                         [](const ::testing::TestParamInfo<SECTION_CASE>& info) { return info.param.name; });

TEST_F(ReportTest, InventoryReportIntoAMissingFolderCannotBeCreated)
{
    AddTypes(kStock0, "");

    const std::string path = ProgramFilePath("missing", "x.html");
    EXPECT_EQ(RaisedMessage([&] { WriteInventoryReport(data, kAllSections, path); }),
              "Cannot create report!\n" + path + ": No such file or directory");
    EXPECT_TRUE(platform.openedWithShell.empty());
}

TEST_F(ReportTest, InventoryReportOfTheMostNegativeQuantityOwesItsMagnitude)
{
    // -2147483648 is the smallest 32-bit int, whose magnitude cannot be held in a positive 32-bit
    // int.
    folder.Write("10000001", "1000.0000 -2147483648\n");
    folder.Write("10000002", "");
    data.InsertTypeOfBar(TYPE_OF_BAR{"P", "M", "C", "10000001", 1, 1000000, 0, 0, 1000});

    const std::string page = BuildInventoryReport(data, {false, false, false, true});

    // The page must show the positive count 2147483648 with its cost, so the magnitude has to be
    // computed without overflowing. On failure the whole page is printed.
    EXPECT_NE(page.find("<td align='right'>2147483648</td><td nowrap align='right'>2147483.64 EUR</td>"),
              std::string::npos)
        << page;
}

TEST_F(ReportTest, DefaultInventoryReportPathIsANewEightDigitNameInTheReportFolder)
{
    const std::filesystem::path path = DefaultInventoryReportPath();

    EXPECT_EQ(path.parent_path(), std::filesystem::path(ProgramFilePath("", "report")));
    const std::string name = path.filename().string();
    // 13 characters are eight digits plus the five of ".html".
    ASSERT_EQ(name.size(), 13u) << name;
    // The first non-digit sits at index 8, so the first eight characters are all digits.
    EXPECT_EQ(name.find_first_not_of("0123456789"), 8u);
    EXPECT_EQ(name.substr(8), ".html");
    // The default name must not already exist in the report folder.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ReportTest, InventoryReportFlagsComeFromTheirOwnSettings)
{
    const char* names[] = {kSettingStockInfoSR, kSettingStockDetailsSR, kSettingTotalCostSR, kSettingBarsBoughtSR};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // Exactly one setting is true on each pass. If two flags were swapped or read from the
        // same setting, some field j would differ from i == j.
        for (const char* name : names) {
            // `name == names[i]` compares the pointers, which is correct here because both come
            // from the same array.
            WriteFlagSetting(name, name == names[i]);
        }
        const INVENTORY_REPORT_FLAGS flags = ReadInventoryReportFlags();
        const bool read[] = {flags.stockInfo, flags.stockDetails, flags.totalCost, flags.barsBought};
        for (std::size_t j = 0; j < std::size(read); ++j) {
            EXPECT_EQ(read[j], i == j) << names[i] << " read into field " << j;
        }
    }
}

}  // namespace
