/*
 * Tests the CSV and the labels written for a small hand-made cut list, and the lookup of label
 * stocks by name. The tests set the globals LengthUnit, Precision and Language, and TearDown sets
 * them back to 0 after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/language.h"
#include "core/settings.h"
#include "job/order.h"
#include "report/cut_list_csv.h"
#include "report/label_stock.h"
#include "report/labels.h"

namespace {

// Two bars of one type: one from the stock with a stub that goes back, one new with its
// pieces reaching the end of the bar.
std::vector<CUT_LIST_TYPE> SmallList(const std::string& color = "WHITE")
{
    CUT_LIST_TYPE type;
    type.typeIndex = 3;
    // Moved in, not assigned from literals: GCC 12 at -O3 warns falsely about the latter.
    type.type.profileCode = std::string("AL-40");
    type.type.material = std::string("AL");
    type.type.color = color;
    // With a saw of 3, the 640 piece ends at 1180.5 + 3 + 640 = 1823.5, and another cut leaves
    // 6000 - 1823.5 - 3 = 4173.5.
    type.bars.push_back(CUT_BAR{1, 6000, BarSource::Stock,
                                {{1, 1180.5, "W1,sash", 1180.5}, {2, 640, kNoIdentifier, 1823.5}}, 4173.5,
                                RemainderKind::ToStock});
    // 2500 - 2497 - 3 leaves nothing, so the bar ends in waste.
    type.bars.push_back(CUT_BAR{2, 2500, BarSource::New, {{1, 2497, "D2", 2497}}, 0, RemainderKind::Waste});
    return {type};
}

class CutListOutput : public testing::Test {
protected:
    void TearDown() override
    {
        // Reset so that each test starts from the default unit, precision and language.
        LengthUnit = 0;
        Precision = 0;
        Language = 0;
    }
};

TEST_F(CutListOutput, CsvRowsPerCutInMillimetres)
{
    LengthUnit = 3; // the CSV does not follow the unit of the settings
    std::vector<CUT_LIST_TYPE> list = SmallList();
    // A bar with no cuts still gets one row, with its cut fields empty.
    list[0].bars.push_back(CUT_BAR{3, 2500, BarSource::New, {}, 2500, RemainderKind::ToStock});
    // Quotes inside a field are doubled, a field holding a comma or quote is quoted, numbers carry
    // four decimals and rows end in CRLF.
    EXPECT_EQ(WriteCutListCsv("Job \"7\"", list),
              "Job,Profile code,Material,Color,Bar,Bar length,Source,Cut,Piece length,Identifier,Position,"
              "Remainder,Remainder kind\r\n"
              "\"Job \"\"7\"\"\",AL-40,AL,WHITE,1,6000.0000,stock,1,1180.5000,\"W1,sash\",1180.5000,4173.5000,stock\r\n"
              "\"Job \"\"7\"\"\",AL-40,AL,WHITE,1,6000.0000,stock,2,640.0000,,1823.5000,4173.5000,stock\r\n"
              "\"Job \"\"7\"\"\",AL-40,AL,WHITE,2,2500.0000,new,1,2497.0000,D2,2497.0000,0.0000,waste\r\n"
              "\"Job \"\"7\"\"\",AL-40,AL,WHITE,3,2500.0000,new,,,,,2500.0000,stock\r\n");
}

TEST_F(CutListOutput, CsvTextsThatLookLikeFormulasAreWrittenAsText)
{
    std::vector<CUT_LIST_TYPE> list = SmallList("@RAL");
    // One bar with one cut leaves a single data row.
    list[0].bars.resize(1);
    list[0].bars[0].cuts.resize(1);
    list[0].bars[0].cuts[0].identifier = "=W1";
    const std::string csv = WriteCutListCsv("+Job", list);
    // Fields starting with =, + or @ get a leading apostrophe.
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
              "'+Job,AL-40,AL,'@RAL,1,6000.0000,stock,1,1180.5000,'=W1,1180.5000,4173.5000,stock\r\n");
}

TEST_F(CutListOutput, LabelsForEveryPieceAndEveryStubToStock)
{
    // One decimal in the lengths on the labels.
    Precision = 1;
    std::tm today{};
    today.tm_year = 2026 - 1900;
    // tm_mon counts from 0, so 11 is December.
    today.tm_mon = 11;
    today.tm_mday = 1;
    struct CASE {
        const char* name;
        std::string jobName;
        std::string color;
        int language;
        std::vector<std::vector<std::string>> expected; // heading, lines..., barcode
    };
    const CASE cases[] = {
        {"English",
         "Kitchen windows 12",
         "WHITE",
         0,
         {{"Kitchen windows 12", "AL-40 / AL / WHITE", "1180.5 mm   W1,sash", "Bar 1, cut 1", "KITCHENWIN-1-1-1"},
          {"Kitchen windows 12", "AL-40 / AL / WHITE", "640.0 mm", "Bar 1, cut 2", "KITCHENWIN-1-1-2"},
          {"Stub to stock", "AL-40 / AL / WHITE", "4173.5 mm", "2026-12-01", "AL-40/AL/WHITE/4173.5"},
          {"Kitchen windows 12", "AL-40 / AL / WHITE", "2497.0 mm   D2", "Bar 2, cut 1", "KITCHENWIN-1-2-1"}}},
        {"Romanian, a job name without letters, a color beyond ASCII",
         "__",
         "ALB\xC3\x8E",
         1,
         {{"__", "AL-40 / AL / ALB\xC3\x8E", "1180.5 mm   W1,sash", "Bara 1, taietura 1", "JOB-1-1-1"},
          {"__", "AL-40 / AL / ALB\xC3\x8E", "640.0 mm", "Bara 1, taietura 2", "JOB-1-1-2"},
          {"Rest pentru stoc", "AL-40 / AL / ALB\xC3\x8E", "4173.5 mm", "2026-12-01", "AL-40/AL/ALB?" "?/4173.5"},
          {"__", "AL-40 / AL / ALB\xC3\x8E", "2497.0 mm   D2", "Bara 2, taietura 1", "JOB-1-2-1"}}},
    };
    for (const CASE& c : cases) {
        // Language is switched for each case, and TearDown resets it only after the test.
        Language = static_cast<std::uint32_t>(c.language);
        std::vector<std::vector<std::string>> shown;
        for (const LABEL& label : BuildLabels(c.jobName, SmallList(c.color), today)) {
            std::vector<std::string> texts = {label.heading};
            texts.insert(texts.end(), label.lines.begin(), label.lines.end());
            texts.push_back(label.barcode);
            shown.push_back(texts);
        }
        EXPECT_EQ(shown, c.expected) << c.name;
    }
}

TEST_F(CutListOutput, LabelStocksByName)
{
    EXPECT_EQ(FindLabelStock("a4-3x8"), 0);
    EXPECT_EQ(FindLabelStock("roll-62x29"), 3);
    // The lookup matches names case-sensitively.
    EXPECT_EQ(FindLabelStock("A4-3x8"), -1);
    for (const LABEL_STOCK& stock : kLabelStocks) {
        // Every label lies on the page.
        EXPECT_LE(stock.left + (stock.columns - 1) * stock.pitchX + stock.labelWidth, stock.pageWidth + 1e-9)
            << stock.name;
        EXPECT_LE(stock.top + (stock.rows - 1) * stock.pitchY + stock.labelHeight, stock.pageHeight + 1e-9)
            << stock.name;
    }
    Language = 1;
    // The stock title follows the current language.
    EXPECT_STREQ(LabelStockTitle(3), "Rola de etichete de 62 x 29 mm");
}

} // namespace
