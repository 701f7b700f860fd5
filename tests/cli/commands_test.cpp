/*
 * Runs the commands end to end on a copy of the sample data: optimize with its report, plan JSON,
 * cut list, labels and inventory update, and its error and usage messages. It also covers the
 * installed layout with a user data folder, plus backup, restore, the inventory report and order
 * import. The PlanJson tests call PlanToJson and WritePlanJson directly on a one-type inventory.
 * They pin the exact JSON text, its escaping of 8-bit texts, one piece count per item, and output
 * written in parts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli/plan_json.h"
#include "cli/run_cli.h"
#include "core/atomic_file.h"
#include "core/language.h"
#include "inventory/inventory_data.h"
#include "support/raised_message.h"
#include "support/temp_program_folder.h"
#include "cli_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST_F(CliCommands, OptimizeWritesReportPlanAndUpdatesTheStock)
{
    const std::string job = folder.File("sample.odr", "orders");
    ASSERT_EQ(Run({"optimize", job, "--report", folder.File("r.html"), "--sections", "layouts,costs",
                   "--plan-json", folder.File("plan.json"), "--time-limit", "2", "--update-inventory"}),
              0)
        << err.str();
    // The summary names the type with its bar length, then the consumed length beside the least
    // length the library proved.
    EXPECT_NE(out.str().find("AL-40x40 AL NATUR\n  bars: 6000 mm x "), std::string::npos) << out.str();
    // The least bar length the library proved, beside what the plan consumes.
    EXPECT_NE(out.str().find("\n  consumed "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(" mm, at least "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Inventory was updated.\n"), std::string::npos);
    EXPECT_NE(folder.Read("r.html").find("<html"), std::string::npos);
    const std::string json = folder.Read("plan.json");
    // rfind from position 0 succeeds only when the JSON begins with this text.
    EXPECT_EQ(json.rfind("{\"types\":[{\"typeIndex\":0,\"profileCode\":\"AL-40x40\"", 0), 0u) << json;
    EXPECT_NE(json.find("\"seconds\":"), std::string::npos);
    EXPECT_NE(json.find("],\"lowerBoundLength\":"), std::string::npos) << json;
    int fullBars = 0;
    // The 6500 mm bars left for PVC-70 are counted after --update-inventory; fewer than the
    // starting 4 shows the stock was written back.
    for (const BAR& bar : SampleStock("PVC-70")) {
        fullBars += bar.length == 6500 ? bar.quantity : 0;
    }
    EXPECT_LT(fullBars, 4); // the sample starts with 6500 x 4
}

// A piece typed as 62 feet where 62 inches were meant: no bar of its type holds it. The
// summary and the plan name it with the reason, and the type is never called optimal.
TEST_F(CliCommands, OptimizeNamesEveryPieceLeftUncut)
{
    // 62 feet is 744 inches, or 18897.6 mm. The summary prints it as 18897, while the JSON keeps
    // 18897.6.
    folder.Write("cut.csv", "Profile code;Material;Color;Identifier;Length;Quantity\n"
                            "ST-20x20;STEEL;BLACK;RACK;1750;6\n"
                            "ST-20x20;STEEL;BLACK;W62;18897.6;1\n");
    const std::string job = folder.File("long.odr", "orders");
    // The job file is first created from the CSV so that optimize has the long piece to place.
    ASSERT_EQ(Run({"import-orders", folder.File("cut.csv"), job}), 0) << err.str();
    ASSERT_EQ(Run({"optimize", job, "--plan-json", folder.File("plan.json"), "--time-limit", "2"}), 0) << err.str();
    EXPECT_NE(out.str().find("\n  pieces not cut: 1\n  not cut: 1 x 18897 mm W62 - longer than every usable bar\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("proven optimal"), std::string::npos) << out.str();
    EXPECT_NE(folder.Read("plan.json").find("\"uncut\":[{\"length\":18897.6,\"count\":1,\"identifiers\":[\"W62\"],"
                                            "\"reason\":\"longerThanEveryBar\"}]"),
              std::string::npos)
        << folder.Read("plan.json");
}

TEST_F(CliCommands, ErrorsAndUsage)
{
    struct CASE {
        std::vector<std::string> arguments;
        int exitCode;
        const char* message;
    };
    // Without the demo library, optimize of a good job exits with 1. The other optimize cases
    // still exit with 2, so their options are checked all the same.
    fs::remove(program / "demo.so");
    const std::string job = folder.File("sample.odr", "orders");
    const CASE cases[] = {
        {{"optimize", job}, 1, "Cannot optimize!\n"},
        {{"optimize", folder.File("none.odr", "orders")}, 1, "Job file could not be opened!\n"},
        {{"optimize"}, 2, "kalomax-cli: optimize needs a job file\n"},
        {{"optimize", job, "--sections", "layouts,colours"}, 2, "kalomax-cli: unknown report section 'colours'\n"},
        {{"optimize", job, "--time-limit", "0"}, 2,
         "kalomax-cli: --time-limit takes a positive number of seconds, not '0'\n"},
        {{"optimize", job, "--cut-list", "cut.txt"}, 2,
         "kalomax-cli: --cut-list takes a file ending in .csv or .pdf, not 'cut.txt'\n"},
        {{"optimize", job, "--labels", "labels.csv"}, 2,
         "kalomax-cli: --labels takes a file ending in .pdf, not 'labels.csv'\n"},
        {{"optimize", job, "--labels", "l.pdf", "--label-stock", "a5"}, 2,
         "kalomax-cli: unknown label stock 'a5' (known: a4-3x8, a4-2x7, letter-3x10, roll-62x29)\n"},
        {{"optimize", job, "--labels", "l.pdf", "--first-label", "25"}, 2,
         "kalomax-cli: --first-label: a sheet of a4-3x8 holds 24 labels, not 25\n"},
        {{"optimize", job, "--labels", "l.pdf", "--label-stock", "roll-62x29", "--first-label", "2"}, 2,
         "kalomax-cli: --first-label: a sheet of roll-62x29 holds 1 labels, not 2\n"},
        {{"optimize", job, "--first-label", "0"}, 2, "kalomax-cli: --first-label takes a whole number from 1 to"},
        {{"restore", folder.File("none.bak")}, 1, "Cannot restore inventory!\n"},
        {{"backup"}, 2, "kalomax-cli: backup takes one file\n"},
        {{"inventory-report"}, 2, "kalomax-cli: inventory-report needs a file\n"},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(Run(c.arguments), c.exitCode) << c.arguments[0];
        // Only the start of err is compared, so an open-ended message such as the --first-label
        // range matches by its prefix.
        EXPECT_EQ(err.str().substr(0, std::string(c.message).size()), c.message);
    }
}

TEST_F(CliCommands, OptimizeWritesTheCutListAndLabelsFromTheStockBeforeTheUpdate)
{
    const std::string job = folder.File("sample.odr", "orders");
    // An a4-2x7 sheet holds 14 labels, so 14 is the highest --first-label accepted there. The cut
    // list and labels must reflect the stock before the update.
    ASSERT_EQ(Run({"--saw", "3", "optimize", job, "--time-limit", "2", "--update-inventory", "--cut-list",
                   folder.File("cut.CSV"), "--labels", folder.File("labels.pdf"), "--label-stock", "a4-2x7",
                   "--first-label", "14"}),
              0)
        << err.str();
    const std::string csv = folder.Read("cut.CSV");
    // The upper-case .CSV ending is still written as CSV, with rows ending in CRLF; the first cut
    // comes from a 6000 mm stock bar of AL-40x40.
    EXPECT_EQ(csv.rfind("Job,Profile code,Material,Color,Bar,Bar length,Source,Cut,Piece length,Identifier,"
                        "Position,Remainder,Remainder kind\r\n"
                        "Sample_workshop_job,AL-40x40,AL,NATUR,1,6000.0000,stock,1,",
                        0),
              0u)
        << csv;
    // The header and one row for each of the sample's 68 pieces.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 68);
    EXPECT_EQ(folder.Read("labels.pdf").rfind("%PDF", 0), 0u);
    ASSERT_EQ(Run({"optimize", job, "--time-limit", "1", "--cut-list", folder.File("cut.pdf")}), 0) << err.str();
    EXPECT_EQ(folder.Read("cut.pdf").rfind("%PDF", 0), 0u);
    // The cut list cannot be written to this path, so the run exits with 1 and err holds exactly
    // the file error message.
    const std::string nowhere = folder.File("none", "none") + "/c.csv";
    EXPECT_EQ(Run({"optimize", job, "--time-limit", "1", "--cut-list", nowhere}), 1);
    EXPECT_EQ(err.str(), FileErrorMessage("The file could not be written!", nowhere) + "\n");
}

// An install unpacked anywhere: the executable in bin/, the library in lib/kalomax/, the
// logo in share/kalomax/; without --data the data live in the user's data folder.
TEST_F(CliCommands, InstalledLayoutUsesTheUserDataFolder)
{
    const fs::path root = fs::path(folder.Path()) / "root" / "usr";
    fs::create_directories(root / "bin");
    fs::create_directories(root / "lib" / "kalomax");
    fs::create_directories(root / "share" / "kalomax" / "report");
    fs::copy_file(DEMO_OPTIMIZER_LIBRARY, root / "lib" / "kalomax" / "demo.so");
    fs::copy_file(fs::path(SAMPLE_DATA_DIR) / "report" / "logo.png", root / "share" / "kalomax" / "report" / "logo.png");
    const fs::path home = fs::path(folder.Path()) / "home-data";
    // The user data folder is taken as kalomax under XDG_DATA_HOME, so the runs look in
    // home-data/kalomax.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const fs::path user = home / "kalomax";

    // Before that folder exists, the run exits with 1 and names the folder it looked in.
    EXPECT_EQ(RunFrom((root / "bin").string(), {"optimize", "sample.odr"}), 1);
    EXPECT_EQ(err.str(), "The data folder holds no inventory yet; start Kalomax once, or name one with --data:\n" +
                             user.string() + "\n");

    fs::create_directories(home);
    fs::copy(SAMPLE_DATA_DIR, user, fs::copy_options::recursive);
    // The logo is removed from the user copy. After the report run, the file there equals the
    // sample logo again, the same file installed under share/kalomax/report.
    fs::remove(user / "report" / "logo.png");
    const std::string report = (user / "report" / "sample.html").string();
    ASSERT_EQ(RunFrom((root / "bin").string(), {"optimize", (user / "orders" / "sample.odr").string(), "--report", report,
                                                "--time-limit", "2"}),
              0)
        << err.str();
    EXPECT_TRUE(fs::exists(report));
    EXPECT_EQ(ReadWholeFile((user / "report" / "logo.png").string()),
              ReadWholeFile((fs::path(SAMPLE_DATA_DIR) / "report" / "logo.png").string()));

    // Any folder named with --data, the executable's own folder holding no inventory.
    ASSERT_EQ(RunFrom((root / "bin").string(), {"--data", folder.Path(), "optimize", folder.File("sample.odr", "orders"),
                                                "--time-limit", "2"}),
              0)
        << err.str();
}

TEST_F(CliCommands, BackupRestoreAndInventoryReport)
{
    const std::string backup = folder.File("inventory.bak");
    // After bfm is overwritten with other bytes, restoring the backup must give back the exact
    // original content.
    ASSERT_EQ(Run({"backup", backup}), 0) << err.str();
    const std::string bfm = folder.Read("bfm");
    folder.Write("bfm", "damaged");
    ASSERT_EQ(Run({"restore", backup}), 0) << err.str();
    EXPECT_EQ(folder.Read("bfm"), bfm);
    // With --sections none the report file is still written.
    ASSERT_EQ(Run({"inventory-report", folder.File("inv.html"), "--sections", "none"}), 0) << err.str();
    EXPECT_TRUE(folder.Exists("inv.html"));
}

TEST_F(CliCommands, ImportOrdersCreatesOrExtendsAJobFile)
{
    folder.Write("cut.csv", "Profile code;Material;Color;Length;Quantity\n"
                            "AL-40x40;AL;NATUR;1000;2\n"
                            "NOPE;AL;NATUR;1000;2\n");
    const std::string job = folder.File("new.odr", "orders");
    ASSERT_EQ(Run({"import-orders", folder.File("cut.csv"), job}), 0) << err.str();
    EXPECT_EQ(out.str(), "Imported 1 orders, left out 1 rows.\n");
    EXPECT_EQ(err.str(), folder.File("cut.csv") + ":3: unknown type of bar\n");
    // The imported order starts at byte 576: profile code, material, color, the identifier -|
    // given when the CSV has none, the length with four decimals, and the quantity. That is 33
    // bytes.
    EXPECT_EQ(folder.Read("orders/new.odr").substr(576), "AL-40x40\nAL\nNATUR\n-|\n1000.0000\n2\n");
    ASSERT_EQ(Run({"import-orders", folder.File("cut.csv"), job}), 0) << err.str();
    // A second import extends the file rather than replacing it: 576 + 2 × 33 bytes for the two
    // orders.
    EXPECT_EQ(folder.Read("orders/new.odr").size(), 576u + 2 * 33u);
    // A missing CSV exits with 1 and prints the file error message for that path.
    EXPECT_EQ(Run({"import-orders", folder.File("none.csv"), job}), 1);
    EXPECT_EQ(err.str(), FileErrorMessage("The file could not be opened!", folder.File("none.csv")) + "\n");
}

// An inventory of one type of bar in a temporary program folder.
class PlanJson : public testing::Test {
protected:
    PlanJson() { inventory.SaveTypesOfBars(); }

    void InsertType(const std::string& profileCode, const std::string& material = "",
                    const std::string& color = "")
    {
        TYPE_OF_BAR type;
        type.profileCode = profileCode;
        type.material = material;
        type.color = color;
        // Every inserted type gets the same stock file name and a price length of 1000.
        type.stockFile = "00000001";
        type.priceLength = 1000;
        inventory.InsertTypeOfBar(type);
    }

    CTempProgramFolder folder;
    CInventoryData inventory;
};

TEST_F(PlanJson, ExactTextWithEscapedTexts)
{
    InsertType("P\"1", "A\\L", "W\xE9\x80\x81\xFF");
    CuttingPlan plan;
    // Texts are 8-bit Windows-1252 text, not UTF-8: the JSON stays valid all the same.
    plan.AddItem(0, ITEM_TO_BE_CUT{1250.5, 3, {{"-|", 1}, {"A\n", 2}, {"\xC3(", 4}}});
    plan.AddItem(0, ITEM_TO_BE_CUT{18897.6, 1, {{"W\"62", 1}}});
    // One layout of a 6000 bar using 3754.5, cut once. pieces lists one count per item: 3 of item
    // 0, none of item 1.
    plan.AddLayout(0, OPTIMIZED_RESULT{6000, 3754.5, 1, {3, 0}});
    const UNCUT_BY_TYPE uncut = {{0, {UNCUT_ITEM{18897.6, 1, {"W\"62"}, UncutReason::LongerThanEveryBar}}}};
    // With no proven length, lowerBoundLength is null and provenOptimal false. seconds is the last
    // argument.
    EXPECT_EQ(PlanToJson(inventory, plan, uncut, {}, 0.25),
              "{\"types\":[{\"typeIndex\":0,\"profileCode\":\"P\\\"1\",\"material\":\"A\\\\L\","
              "\"color\":\"W\\u00e9\\u20ac\\u0081\\u00ff\","
              "\"items\":[{\"length\":1250.5,\"quantity\":3,\"identifiers\":{\"-|\":1,\"A\\u000a\":2,"
              "\"\\u00c3(\":4}},"
              "{\"length\":18897.6,\"quantity\":1,\"identifiers\":{\"W\\\"62\":1}}],"
              "\"layouts\":[{\"barLength\":6000,\"usedLength\":3754.5,\"barCount\":1,\"pieces\":[3,0]}],"
              "\"uncut\":[{\"length\":18897.6,\"count\":1,\"identifiers\":[\"W\\\"62\"],"
              "\"reason\":\"longerThanEveryBar\"}],\"lowerBoundLength\":null,\"provenOptimal\":false}],"
              "\"seconds\":0.25}\n");
    // With the least bar length the optimizer proved: met by a plan that cuts every piece,
    // then below it.
    CuttingPlan whole;
    whole.AddItem(0, ITEM_TO_BE_CUT{1250.5, 3, {{"-|", 3}}});
    whole.AddLayout(0, OPTIMIZED_RESULT{6000, 3754.5, 1, {3}});
    const std::string bound = "\"lowerBoundLength\":";
    const std::string met = PlanToJson(inventory, whole, {}, {{0, 6000.0}}, 0.25);
    // A bound of 6000 with nothing uncut gives provenOptimal true; a bound of 5999.5 for the same
    // plan gives false.
    EXPECT_NE(met.find(bound + "6000,\"provenOptimal\":true}"), std::string::npos) << met;
    const std::string above = PlanToJson(inventory, whole, {}, {{0, 5999.5}}, 0.25);
    EXPECT_NE(above.find(bound + "5999.5,\"provenOptimal\":false}"), std::string::npos) << above;
}

// The plan keeps only the counts that are not zero; the JSON lists one count per item all
// the same, long runs of zeros included, and hands a large plan on in parts.
TEST_F(PlanJson, OneCountPerItemWrittenInParts)
{
    InsertType("P1");
    // A sparse case of 10000 items whose only counts sit at positions 4096, 4097 and 8193.
    std::vector<std::int32_t> sparse(10000, 0);
    sparse[4096] = 2;
    sparse[4097] = 12;
    sparse[8193] = 1;
    const std::vector<std::vector<std::int32_t>> cases = {
        {}, {0}, {5}, {0, 0, 7}, {7, 0, 0}, {1, 0, 2, 0, 3}, std::vector<std::int32_t>(9000, 0), sparse,
    };
    // The expected array is rebuilt from the dense counts, one per item, so {} gives "pieces":[]
    // and {7,0,0} gives [7,0,0].
    for (const std::vector<std::int32_t>& dense : cases) {
        CuttingPlan plan;
        plan.AddLayout(0, OPTIMIZED_RESULT{6000, 100, 300, LayoutPieces(dense)});
        std::string expected = "\"pieces\":[";
        for (std::size_t k = 0; k < dense.size(); ++k) {
            expected += k == 0 ? "" : ",";
            expected += std::to_string(dense[k]);
        }
        expected += "]}";
        const std::string json = PlanToJson(inventory, plan, {}, {}, 1);
        EXPECT_NE(json.find(expected), std::string::npos) << dense.size() << " items: " << json.substr(0, 300);
    }

    // 300 layouts of 10,000 lengths make about 6 MB of JSON: handed on in parts of about
    // a megabyte that make the same text.
    CuttingPlan large;
    // 300 layouts, each carrying the 10000-item sparse list. The joined parts must equal the
    // single-string output, in more than 4 parts, none reaching 2 MiB (2 << 20 bytes).
    for (int i = 0; i < 300; ++i) {
        large.AddLayout(0, OPTIMIZED_RESULT{6000, 100, 1, LayoutPieces(sparse)});
    }
    std::string joined;
    std::size_t parts = 0;
    std::size_t largest = 0;
    WritePlanJson(inventory, large, {}, {}, 1, [&](std::string_view part) {
        joined += part;
        ++parts;
        largest = std::max(largest, part.size());
    });
    EXPECT_EQ(joined, PlanToJson(inventory, large, {}, {}, 1));
    EXPECT_GT(parts, 4u);
    EXPECT_LT(largest, std::size_t{2} << 20);
}

} // namespace
