/*
 * Runs the optimize command. It parses the options, opens the job, runs the optimization to
 * completion and prints a summary per type of bar. It then writes the optional report, JSON plan,
 * shop-floor files and inventory update, in that order. All options are checked before the job is
 * loaded, so a usage error costs no optimization time. The time limit reaches the optimizer only
 * through an environment variable set before the run starts.
 */
#include "cli/optimize_command.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>

#include "cli/cli_arguments.h"
#include "cli/cli_platform.h"
#include "cli/plan_json.h"
#include "cli/report_sections.h"
#include "cli/shop_floor_output.h"
#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/file_error.h"
#include "core/length.h"
#include "core/settings.h"
#include "core/texts.h"
#include "job/bars_to_buy.h"
#include "job/global_data.h"
#include "job/inventory_update.h"
#include "job/optimization_run.h"
#include "job/plan_bound.h"
#include "job/plan_statistics.h"
#include "report/report_page.h"

namespace {

// The options as parsed. Optional fields stay empty when not given, and timeLimit keeps the text
// as typed once it has passed the check.
struct OPTIMIZE_OPTIONS {
    std::string jobPath;
    std::optional<std::string> reportPath;
    std::optional<std::string> sections;
    std::optional<std::string> planJsonPath;
    std::optional<std::string> timeLimit;
    bool reuseStubs = false;
    bool updateInventory = false;
    SHOP_FLOOR_OPTIONS shopFloor;
};

OPTIMIZE_OPTIONS ParseOptimizeOptions(const std::vector<std::string>& arguments)
{
    OPTIMIZE_OPTIONS options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Captures i by reference, so taking a value moves the loop past it. An option with
        // nothing after it throws.
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size()) {
                throw CUsageError(argument + " needs a value");
            }
            return arguments[++i];
        };
        if (argument == "--reuse-stubs") {
            options.reuseStubs = true;
        } else if (argument == "--update-inventory") {
            options.updateInventory = true;
        } else if (argument == "--report") {
            options.reportPath = value();
        } else if (argument == "--sections") {
            options.sections = value();
        } else if (argument == "--plan-json") {
            options.planJsonPath = value();
        } else if (argument == "--time-limit") {
            options.timeLimit = value();
            char* end = nullptr;
            // strtod must consume the whole text and give a number above zero. "5s", "0", "-1" and
            // "nan" are refused, because !(seconds > 0) is also true for NaN.
            const double seconds = std::strtod(options.timeLimit->c_str(), &end);
            if (options.timeLimit->empty() || *end != '\0' || !(seconds > 0)) {
                throw CUsageError("--time-limit takes a positive number of seconds, not '" + *options.timeLimit + "'");
            }
        } else if (ParseShopFloorOption(argument, value, options.shopFloor)) {
            continue;
        } else if (argument.rfind("--", 0) == 0) {
            throw CUsageError("unknown option " + argument);
        } else if (options.jobPath.empty()) {
            options.jobPath = argument;
        } else {
            throw CUsageError("optimize takes one job file");
        }
    }
    if (options.jobPath.empty()) {
        throw CUsageError("optimize needs a job file");
    }
    JobReportSections(options.sections); // a wrong list is refused before anything runs
    // Shop-floor options are checked as a whole here, after all of them have been read.
    CheckShopFloorOptions(options.shopFloor);
    return options;
}

void PrintSummary(const CGlobalData& data, const COptimizationRun& run, std::ostream& out)
{
    const CuttingPlan& plan = run.Plan();
    const std::vector<NEEDED_BAR> toBuy = BarsToBuy(data, plan);
    for (const TOB_RESULT& result : plan.Sequence()) {
        const TYPE_OF_BAR type = data.GetTypeOfBar(result.typeIndex);
        out << type.profileCode << " " << type.material << " " << type.color << "\n  bars:";
        // Bar counts are summed per bar length and printed longest first by walking the map
        // backwards. For example, layouts 6000 x 3, 4000 x 2 and 6000 x 1 print 6000 x 4 before
        // 4000 x 2.
        std::map<Length, long long> bars;
        for (const OPTIMIZED_RESULT& layout : result.layouts) {
            bars[layout.barLength] += layout.barCount;
        }
        const char* separator = " ";
        long long barsUsed = 0;
        for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
            out << separator << LengthWithUnit(bar->first) << " x " << bar->second;
            separator = ", ";
            barsUsed += bar->second;
        }
        const std::vector<UNCUT_ITEM> uncut = run.UncutItems(result);
        if (const std::optional<int> bound = run.LowerBound(result.typeIndex)) {
            out << "\n  lower bound: " << *bound << " bars"
                << (barsUsed == *bound && uncut.empty() ? " (proven optimal)" : "");
        }
        if (const std::optional<Length> bound = run.LowerBoundLength(result.typeIndex)) {
            // The bound in length gives a percentage above it only when every piece was cut, and a
            // claim of optimality only when ComparePlanWithBound proves one.
            const PLAN_BOUND compared = ComparePlanWithBound(result, *bound);
            out << "\n  consumed " << LengthWithUnit(compared.consumed) << ", at least " << LengthWithUnit(*bound);
            if (compared.provenOptimal) {
                out << ": proven optimal";
            } else if (compared.everyPieceCut) {
                out << ": within " << NumberToText(compared.percentAbove, 2) << " %";
            }
        }
        const LayoutStatistics statistics = ComputeLayoutStatistics(type, result.items, result.layouts);
        out << "\n  waste: " << NumberToText(ComputeTypeCosts(type, statistics).wastePercent, 2) << " %";
        if (statistics.unusedItems != 0) {
            out << "\n  pieces not cut: " << statistics.unusedItems;
        }
        for (const UNCUT_ITEM& item : uncut) {
            out << "\n  not cut: " << UncutItemText(item, LengthUnit, Precision);
        }
        out << "\n  to buy:";
        separator = " ";
        for (const NEEDED_BAR& needed : toBuy) {
            // BarsToBuy covers all types, so only this type's entries are printed.
            if (needed.typeIndex != result.typeIndex) {
                continue;
            }
            for (const BAR& bar : needed.bars) {
                out << separator << LengthWithUnit(bar.length) << " x " << bar.quantity;
                separator = ", ";
            }
        }
        // A separator still equal to " " means no bar was printed for this type.
        if (*separator == ' ') {
            out << " nothing";
        }
        out << "\n";
    }
}

} // namespace

int RunOptimizeCommand(const std::vector<std::string>& arguments, CCliPlatform& platform, std::ostream& out)
{
    const OPTIMIZE_OPTIONS options = ParseOptimizeOptions(arguments);
    CGlobalData data;
    data.LoadTypesOfBars();
    platform.nextPath = options.jobPath;
    data.OpenJob();
    // Must be set before Start so that the run sees it.
    if (options.timeLimit) {
#ifdef _WIN32
        _putenv_s("KALOMAX_OPTIMIZER_TIME_LIMIT", options.timeLimit->c_str());
#else
        setenv("KALOMAX_OPTIMIZER_TIME_LIMIT", options.timeLimit->c_str(), 1);
#endif
    }
    // The seconds written to the JSON plan cover only the optimization run, not parsing or loading
    // the job.
    const auto start = std::chrono::steady_clock::now();
    COptimizationRun run(data, options.reuseStubs);
    run.Start(SawThickness, nullptr, nullptr);
    // Blocks until the run has finished, so the plan read below is complete.
    run.Wait();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const CuttingPlan& plan = run.Plan();
    PrintSummary(data, run, out);
    if (options.reportPath) {
        WriteJobReport(data, *options.reportPath, JobReportSections(options.sections), plan);
    }
    if (options.planJsonPath) {
        // Uncut items are gathered for every type, but bounds only for types that have one. Types
        // without a bound come out as null in the JSON.
        UNCUT_BY_TYPE uncut;
        std::map<int, Length> lowerBoundLengths;
        for (const TOB_RESULT& result : plan.Sequence()) {
            uncut[result.typeIndex] = run.UncutItems(result);
            if (const std::optional<Length> bound = run.LowerBoundLength(result.typeIndex)) {
                lowerBoundLengths[result.typeIndex] = *bound;
            }
        }
        // Written as it is made: one count per length of every layout runs to gigabytes.
        CAtomicFileWriter file(*options.planJsonPath);
        WritePlanJson(data, plan, uncut, lowerBoundLengths, seconds,
                      [&](std::string_view part) { file.Write(part); });
        // A failed commit raises, naming the output file.
        if (!file.Commit()) {
            KX_RAISE_FILE(LangText(T_CSV_FILE_NOT_WRITTEN), *options.planJsonPath);
        }
    }
    WriteShopFloorOutput(data, plan, options.shopFloor);
    // The inventory is updated last, after every output has been written.
    if (options.updateInventory) {
        UpdateInventory(data, plan);
        out << "Inventory was updated.\n";
    }
    return 0;
}
