/*
 * Tests the CSV helpers case by case. ParseCsv returns the rows, the detected separator and the
 * line each row starts on. CsvLine quotes fields so that ParseCsv reads them back. CsvTextCell and
 * CsvCellText guard formula-like texts and undo that guard. CsvColumnKey and FindCsvColumns map
 * header names to column indexes.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/csv.h"

namespace {

using ROWS = std::vector<std::vector<std::string>>;

TEST(Csv, ParsesTrickyFiles)
{
    struct CASE {
        const char* name;
        std::string text;
        char separator;
        ROWS rows;
        // The source line each row starts on. A quoted line break makes the next row start two
        // lines later, as in 1, 3, and dropped blank lines keep their numbers, as in 1, 4.
        std::vector<int> lines;
    };
    const CASE cases[] = {
        {"plain", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"semicolons win on the first line", "a;b;c\n1,5;2;3", ';', {{"a", "b", "c"}, {"1,5", "2", "3"}}, {1, 2}},
        {"BOM and CRLF", "\xEF\xBB\xBF" "a,b\r\n1,2\r\n", ',', {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"bare CR", "a\r1\r", ',', {{"a"}, {"1"}}, {1, 2}},
        {"quotes", "\"x,y\",\"say \"\"hi\"\"\"\n", ',', {{"x,y", "say \"hi\""}}, {1}},
        {"line break inside quotes", "\"two\r\nlines\",b\nc,d\n", ',', {{"two\nlines", "b"}, {"c", "d"}}, {1, 3}},
        {"blank lines dropped", "a\n\n , \nb", ',', {{"a"}, {"b"}}, {1, 4}},
        {"empty fields kept", ",x,\n", ',', {{"", "x", ""}}, {1}},
        {"unterminated quote", "\"abc,def", ',', {{"abc,def"}}, {1}},
        {"nothing", "", ',', {}, {}},
    };
    for (const CASE& c : cases) {
        const CSV_TABLE table = ParseCsv(c.text);
        EXPECT_EQ(table.separator, c.separator) << c.name;
        EXPECT_EQ(table.rows, c.rows) << c.name;
        EXPECT_EQ(table.lines, c.lines) << c.name;
    }
}

TEST(Csv, WritesWhatItReadsBack)
{
    const std::vector<std::string> fields = {"plain", "a,b", "q\"uote", "17' 3\"", "two\nlines", ""};
    const std::string line = CsvLine(fields, ',');
    // Only fields holding a separator, a quote or a line break are quoted, with inner quotes
    // doubled. The line ends in CRLF.
    EXPECT_EQ(line, "plain,\"a,b\",\"q\"\"uote\",\"17' 3\"\"\",\"two\nlines\",\r\n");
    EXPECT_EQ(ParseCsv(line).rows, ROWS{fields});
}

// Texts a spreadsheet would run as formulas get an apostrophe and read back unchanged.
TEST(Csv, FormulaTextsAreWrittenAsTextAndReadBackExactly)
{
    // Each pair is a text and its cell, checked in both directions. So a text such as 'a that is
    // left alone must also read back unchanged, while '=x gains a second apostrophe.
    const std::pair<const char*, const char*> cases[] = {
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"}, {"+1", "'+1"}, {"-2", "'-2"}, {"@cmd", "'@cmd"}, {"\tx", "'\tx"},
        {"\rx", "'\rx"}, {"'=x", "''=x"}, {"''", "'''"}, {"'", "'"}, {"'a", "'a"}, {"a=b", "a=b"}, {"", ""},
    };
    for (const auto& [text, cell] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CsvTextCell(text), cell);
        EXPECT_EQ(CsvCellText(cell), text);
    }
}

TEST(Csv, ColumnsAreFoundByTheirNamesInAnyOrder)
{
    EXPECT_EQ(CsvColumnKey("  Profile_Code "), "profile code");
    EXPECT_EQ(CsvColumnKey("COD   profil"), "cod profil");
    // Each wanted column lists its accepted keys. Length is found at 2, "qty." matches "Qty." at 0
    // ahead of "qty" at 3, and the absent color gives -1.
    const std::vector<int> columns =
        FindCsvColumns({"Qty.", "x", "LENGTH", "qty"}, {{"length"}, {"qty.", "qty"}, {"color"}});
    EXPECT_EQ(columns, (std::vector<int>{2, 0, -1}));
}

} // namespace
