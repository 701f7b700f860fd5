/*
 * Handles the optimize options that produce files for the shop floor. ParseShopFloorOption fills
 * SHOP_FLOOR_OPTIONS from the command line. CheckShopFloorOptions refuses bad values as usage
 * errors before any work is done. WriteShopFloorOutput then builds one cut list from the plan and
 * writes it as CSV, as PDF or as labels. PDF output exists only in builds with KALOMAX_WITH_PRINT;
 * in other builds the check refuses PDF paths, so the write step never meets one.
 */
#include "cli/shop_floor_output.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "cli/cli_arguments.h"
#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/file_error.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/texts.h"
#include "job/cut_list.h"
#include "job/global_data.h"
#include "report/cut_list_csv.h"
#include "report/label_stock.h"
#include "report/labels.h"

#ifdef KALOMAX_WITH_PRINT
#include "print/cut_list_pdf.h"
#include "print/gui_application.h"
#include "print/labels_pdf.h"
#include "print/paper_layout.h"
#endif

namespace {

// Compares case-insensitively against an extension given in lower case: "PLAN.CSV" ends with
// ".csv".
bool EndsWith(const std::string& path, const std::string& extension)
{
    if (path.size() < extension.size()) {
        return false;
    }
    std::string end = path.substr(path.size() - extension.size());
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == extension;
}

void RequirePdfOutput([[maybe_unused]] const std::string& option)
{
#ifndef KALOMAX_WITH_PRINT
    // In builds with print support this function does nothing.
    throw CUsageError(option + ": this build writes no PDF files (it was built without Qt Gui or libzint)");
#endif
}

void Written(bool written, const char* text, const std::string& path)
{
    if (!written) {
        // Raises with the system's reason taken from errno, which the caller cleared beforehand.
        KX_RAISE_FILE(text, path);
    }
}

} // namespace

bool ParseShopFloorOption(const std::string& argument, const std::function<std::string()>& value,
                          SHOP_FLOOR_OPTIONS& options)
{
    if (argument == "--cut-list") {
        options.cutListPath = value();
    } else if (argument == "--labels") {
        options.labelsPath = value();
    } else if (argument == "--label-stock") {
        options.labelStock = value();
    } else if (argument == "--first-label") {
        // value() is called only for a matched option, so an unknown argument consumes no value;
        // the first label must lie in 1 to 1000.
        options.firstLabel = ParseIntOption(argument, value(), 1, 1000);
    } else {
        return false;
    }
    return true;
}

void CheckShopFloorOptions(const SHOP_FLOOR_OPTIONS& options)
{
    if (options.cutListPath) {
        // Only .csv and .pdf are accepted here, and RequirePdfOutput then refuses a .pdf cut list
        // in builds without print support.
        if (!EndsWith(*options.cutListPath, ".csv") && !EndsWith(*options.cutListPath, ".pdf")) {
            throw CUsageError("--cut-list takes a file ending in .csv or .pdf, not '" + *options.cutListPath + "'");
        }
        if (EndsWith(*options.cutListPath, ".pdf")) {
            RequirePdfOutput("--cut-list");
        }
    }
    if (options.labelsPath) {
        if (!EndsWith(*options.labelsPath, ".pdf")) {
            throw CUsageError("--labels takes a file ending in .pdf, not '" + *options.labelsPath + "'");
        }
        RequirePdfOutput("--labels");
    }
    // FindLabelStock gives a negative index for an unknown name; the message then lists every
    // known stock name joined by ", ".
    const int stock = FindLabelStock(options.labelStock);
    if (stock < 0) {
        std::string names;
        for (const LABEL_STOCK& known : kLabelStocks) {
            names += std::string(names.empty() ? "" : ", ") + known.name;
        }
        throw CUsageError("unknown label stock '" + options.labelStock + "' (known: " + names + ")");
    }
    // Labels per sheet are columns times rows; with 2 columns and 7 rows, a first label of 14 is
    // accepted and 15 is refused.
    const int perSheet = kLabelStocks[static_cast<std::size_t>(stock)].columns *
                         kLabelStocks[static_cast<std::size_t>(stock)].rows;
    if (options.firstLabel > perSheet) {
        throw CUsageError("--first-label: a sheet of " + options.labelStock + " holds " + std::to_string(perSheet) +
                          " labels, not " + std::to_string(options.firstLabel));
    }
}

void WriteShopFloorOutput(const CGlobalData& data, const CuttingPlan& plan, const SHOP_FLOOR_OPTIONS& options)
{
    // When no file is asked for, the cut list is not built at all.
    if (!options.cutListPath && !options.labelsPath) {
        return;
    }
    // Cleared so that a failure which sets no errno is reported without a stale reason from an
    // earlier call.
    errno = 0;
    // The cut list is built once, from the stock as it was before the plan, and is shared by the
    // CSV, the PDF and the labels.
    const std::vector<CUT_LIST_TYPE> list = BuildCutList(data, plan, StockOfPlan(data, plan), SawThickness);
    if (options.cutListPath && EndsWith(*options.cutListPath, ".csv")) {
        Written(ReplaceFileAtomically(*options.cutListPath, WriteCutListCsv(data.GetJobName(), list)),
                LangText(T_CSV_FILE_NOT_WRITTEN), *options.cutListPath);
    }
#ifdef KALOMAX_WITH_PRINT
    if (options.cutListPath && EndsWith(*options.cutListPath, ".pdf")) {
        // The GUI application is made sure of before the PDF writer runs.
        EnsureGuiApplication();
        Written(WriteCutListPdf(data.GetJobName(), list, PageLayoutOf(ReadPaperSetup()), *options.cutListPath),
                LangText(T_PDF_NOT_WRITTEN), *options.cutListPath);
    }
    if (options.labelsPath) {
        EnsureGuiApplication();
        // Each label carries the current local time.
        const std::vector<LABEL> labels = BuildLabels(data.GetJobName(), list, Platform().LocalTime());
        Written(WriteLabelsPdf(labels, FindLabelStock(options.labelStock), options.firstLabel, *options.labelsPath),
                LangText(T_PDF_NOT_WRITTEN), *options.labelsPath);
    }
#endif
}
