/*
 * Imports orders from a CSV file into a job file. If the job file exists, it is opened and the
 * import is applied to it; otherwise a new job is saved at that path. Rejected rows go to err with
 * file and line, and the counts go to out.
 */
#include "cli/import_command.h"

#include <filesystem>
#include <optional>

#include "cli/cli_arguments.h"
#include "cli/cli_platform.h"
#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/file_error.h"
#include "core/settings.h"
#include "core/texts.h"
#include "job/global_data.h"
#include "job/order_csv.h"

int RunImportOrdersCommand(const std::vector<std::string>& arguments, CCliPlatform& platform, std::ostream& out,
                           std::ostream& err)
{
    if (arguments.size() != 2) {
        throw CUsageError("import-orders takes a CSV file and a job file");
    }
    const std::string& csvPath = arguments[0];
    const std::string& jobPath = arguments[1];
    CGlobalData data;
    data.LoadTypesOfBars();
    std::error_code ignored;
    if (std::filesystem::exists(jobPath, ignored)) {
        // OpenJob and SaveJob take their path from the platform, so nextPath is set before each.
        platform.nextPath = jobPath;
        data.OpenJob();
    }
    const std::optional<std::string> text = ReadWholeFile(csvPath);
    // A CSV file that cannot be read raises before anything is saved.
    if (!text) {
        KX_RAISE_FILE(LangText(T_CSV_FILE_NOT_OPENED), csvPath);
    }
    const ORDER_IMPORT import = ReadOrdersCsv(data, *text, LengthUnit);
    for (const CSV_ROW_PROBLEM& problem : import.problems) {
        err << csvPath << ":" << problem.line << ": " << problem.reason << '\n';
    }
    ApplyOrderImport(data, import);
    platform.nextPath = jobPath;
    data.SaveJob();
    // Rows with problems are still reported here even though the job was saved.
    out << "Imported " << import.orders.size() << " orders, left out " << import.problems.size() << " rows.\n";
    return 0;
}
