/*
 * Writes labels and cut lists to PDF and reads them back with external tools, skipping a test when
 * a tool is missing. The fixture starts the GUI application and gives each test a temporary folder
 * for the PDFs and page images. The label test renders every label stock, turns the pages into PNG
 * files with pdftoppm and decodes them with zbarimg. The cut-list test extracts the text with
 * pdftotext and looks for headings, page numbers and bar lines.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "job/order.h"
#include "print/cut_list_pdf.h"
#include "print/gui_application.h"
#include "print/labels_pdf.h"
#include "print/paper_layout.h"
#include "report/label_stock.h"
#include "support/temp_program_folder.h"

namespace {

namespace fs = std::filesystem;

bool HasTool(const char* tool)
{
    // The shell's command -v exits with 0 only when it finds the tool.
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// What a command prints, line by line.
std::vector<std::string> OutputLines(const std::string& command)
{
    std::vector<std::string> lines;
    // If popen fails, no lines come back.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return lines;
    }
    std::string line;
    // A final line with no newline after it is not returned.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    pclose(pipe);
    return lines;
}

// Two types of bar of `bars` bars with 3 pieces each and a stub to stock on every
// second bar.
std::vector<CUT_LIST_TYPE> CutList(int bars)
{
    std::vector<CUT_LIST_TYPE> list;
    for (int t = 0; t < 2; ++t) {
        CUT_LIST_TYPE type;
        // The second type's stub codes are among the longest a label carries.
        type.type.profileCode = t == 0 ? "AL-40x40" : "ST-20x20";
        type.type.material = t == 0 ? "AL" : "STEEL";
        type.type.color = t == 0 ? "NATUR" : "BLACK";
        for (int b = 1; b <= bars; ++b) {
            // Every third bar is new and the others come from stock; all bars are 6000 long.
            CUT_BAR bar{b, 6000, b % 3 == 0 ? BarSource::New : BarSource::Stock, {}, 0, RemainderKind::Waste};
            Length position = 0;
            for (int c = 1; c <= 3; ++c) {
                // Bar b gets pieces of 1100 + b, 1200 + b and 1300 + b.
                const Length length = 1000 + 100 * c + b;
                // position is the end of each cut, with a 3 saw cut between pieces: on bar 1 the
                // ends are 1101, 2305 and 3609.
                position += (c == 1 ? 0 : 3) + length;
                std::string identifier = kNoIdentifier;
                // The middle cut has no identifier.
                if (c != 2) {
                    identifier = "W"; // appended: GCC 12 warns falsely on "W" + a temporary
                    identifier += std::to_string(b);
                }
                bar.cuts.push_back(CUT{c, length, identifier, position});
            }
            // One more saw cut comes off after the last piece: bar 1 leaves 6000 - 3609 - 3 =
            // 2388, and bar b leaves 2391 - 3b in general.
            bar.remainder = 6000 - position - 3;
            // Only stubs of even bars go to stock, so 5 bars make 15 piece labels and 2 stub
            // labels per type.
            bar.remainderKind = b % 2 == 0 ? RemainderKind::ToStock : RemainderKind::Waste;
            type.bars.push_back(bar);
        }
        list.push_back(type);
    }
    return list;
}

class PaperOutput : public testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }

    CTempProgramFolder folder;
};

TEST_F(PaperOutput, EveryBarcodeOnEveryLabelStockReadsBack)
{
    if (!HasTool("pdftoppm") || !HasTool("zbarimg")) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) or zbarimg (zbar-tools) is missing: the barcodes are not read back";
    }
    std::tm today{};
    // tm_year counts from 1900, so 126 is 2026.
    today.tm_year = 126;
    const std::vector<LABEL> labels = BuildLabels("Kitchen windows", CutList(5), today);
    // The decoder reports a code that stands twice on one page once: every code here differs.
    std::multiset<std::string> expected;
    for (const LABEL& label : labels) {
        expected.insert(label.barcode);
    }
    // Two types, each with 15 pieces and the stubs of bars 2 and 4.
    ASSERT_EQ(labels.size(), 2u * (5 * 3 + 2));
    for (int stock = 0; stock < static_cast<int>(kLabelStocks.size()); ++stock) {
        SCOPED_TRACE(kLabelStocks[static_cast<std::size_t>(stock)].name);
        const int perSheet = kLabelStocks[static_cast<std::size_t>(stock)].columns *
                             kLabelStocks[static_cast<std::size_t>(stock)].rows;
        const int first = std::min(5, perSheet);
        const std::string pdf = folder.File("labels" + std::to_string(stock) + ".pdf");
        ASSERT_TRUE(WriteLabelsPdf(labels, stock, first, pdf));
        const std::string pages = folder.File("page" + std::to_string(stock));
        // pdftoppm writes one PNG per page, named with the given prefix, a dash and the page
        // number.
        ASSERT_EQ(std::system(("pdftoppm -r 300 -gray -png '" + pdf + "' '" + pages + "'").c_str()), 0);
        int pageCount = 0;
        std::multiset<std::string> decoded;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            // The folder holds the pages of every earlier stock, so only this stock's prefix
            // counts.
            if (name.rfind("page" + std::to_string(stock) + "-", 0) != 0) {
                continue;
            }
            ++pageCount;
            // Only Code 128 is decoded, and raw output gives one code per line.
            const std::string read =
                "zbarimg --quiet --raw -Sdisable -Scode128.enable '" + entry.path().string() + "' 2>/dev/null";
            for (const std::string& code : OutputLines(read)) {
                decoded.insert(code);
            }
        }
        // The expected page count treats first - 1 places as taken before the labels: 24 labels
        // per sheet, 34 labels and first = 5 give (4 + 34 + 23) / 24 = 2 pages.
        EXPECT_EQ(pageCount, (first - 1 + static_cast<int>(labels.size()) + perSheet - 1) / perSheet);
        EXPECT_EQ(decoded, expected);
    }
}

TEST_F(PaperOutput, CutListPagesCarryTheirHeadingsBarsAndPageNumbers)
{
    if (!HasTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing: the cut list pages are not read back";
    }
    const std::string pdf = folder.File("cut.pdf");
    // Twelve bars of each type make a list that fills more than one page.
    ASSERT_TRUE(WriteCutListPdf("Kitchen windows", CutList(12), PageLayoutOf({}), pdf));
    const std::vector<std::string> lines = OutputLines("pdftotext -layout '" + pdf + "' -");
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    int pages = 0;
    for (std::size_t at = text.find("Page "); at != std::string::npos; at = text.find("Page ", at + 1)) {
        ++pages;
    }
    ASSERT_GE(pages, 2);
    // The last page must read "Page N of N" for the number of pages found.
    const std::string last = "Page " + std::to_string(pages) + " of " + std::to_string(pages);
    EXPECT_NE(text.find(last), std::string::npos) << text;
    EXPECT_NE(text.find("Cut list - Kitchen windows"), std::string::npos);
    // Every page that begins inside a type repeats its heading.
    std::size_t headings = 0;
    for (std::size_t at = text.find("AL-40x40 / AL / NATUR"); at != std::string::npos;
         at = text.find("AL-40x40 / AL / NATUR", at + 1)) {
        ++headings;
    }
    EXPECT_GE(headings, 2u);
    EXPECT_NE(text.find("Bar 12"), std::string::npos);
    // Bars 3, 6, 9 and 12 are new, and the rest come from stock.
    EXPECT_NE(text.find("new bar to buy"), std::string::npos);
    EXPECT_NE(text.find("from stock"), std::string::npos);
    // Bar 2 leaves 2391 - 6 = 2385, and being even, its stub goes to stock.
    EXPECT_NE(text.find("Remainder: 2385 mm to stock"), std::string::npos) << text;
}

} // namespace
