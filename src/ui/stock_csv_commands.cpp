/*
 * Exports the inventory's stock to a CSV file and imports stock from one, each after asking for a
 * file name in the program folder. The export is written in the current unit and precision through
 * ReplaceFileAtomically. The import reads the whole file, parses it with ReadStockCsv in the
 * current unit and shows a summary that includes the left-out rows. It applies the result only
 * after the user answers Yes. A file that cannot be written or opened raises a file error with its
 * path.
 */
#include "ui/stock_csv_commands.h"

#include <cstdio>
#include <optional>
#include <string>

#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/file_error.h"
#include "core/platform.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "core/texts.h"
#include "inventory/inventory_data.h"
#include "inventory/stock_csv.h"

namespace {

// At most this many left-out rows are listed in the question; the count says the rest.
constexpr std::size_t kListedProblems = 20;

FILE_DIALOG CsvDialog()
{
    return FILE_DIALOG{"", LangText(T_CSV_FILES_FILTER), ProgramFolder(), "csv"};
}

std::string ImportSummary(const STOCK_IMPORT& import)
{
    // The count text goes into 160 bytes; snprintf cuts off a longer result rather than
    // overflowing.
    char count[160];
    std::snprintf(count, sizeof count, LangText(T_CSV_STOCK_ENTRIES), static_cast<int>(import.entries.size()));
    std::string text = count;
    if (!import.problems.empty()) {
        // With 25 problems, the count says 25, the first 20 are listed with their line numbers,
        // and a final "..." marks the rest.
        text += "\n\n" + std::string(LangText(T_CSV_ROWS_LEFT_OUT)) + " " + std::to_string(import.problems.size());
        for (std::size_t i = 0; i < import.problems.size() && i < kListedProblems; ++i) {
            text += "\n  " + std::to_string(import.problems[i].line) + ": " + import.problems[i].reason;
        }
        if (import.problems.size() > kListedProblems) {
            text += "\n  ...";
        }
    }
    return text;
}

} // namespace

void ExportStockToCsv(const CInventoryData& inventory)
{
    const std::optional<std::string> path = Platform().AskSaveFileName(CsvDialog());
    if (!path) {
        return;
    }
    if (!ReplaceFileAtomically(*path, WriteStockCsv(inventory, LengthUnit, Precision))) {
        KX_RAISE_FILE(LangText(T_CSV_FILE_NOT_WRITTEN), *path);
    }
}

bool ImportStockFromCsv(CInventoryData& inventory)
{
    const std::optional<std::string> path = Platform().AskOpenFileName(CsvDialog());
    if (!path) {
        return false;
    }
    const std::optional<std::string> text = ReadWholeFile(*path);
    if (!text) {
        KX_RAISE_FILE(LangText(T_CSV_FILE_NOT_OPENED), *path);
    }
    const STOCK_IMPORT import = ReadStockCsv(inventory, *text, LengthUnit);
    // When there is nothing to add, only the warning and the summary are shown, and the inventory
    // is left as it was.
    if (import.entries.empty()) {
        Platform().ShowMessage(std::string(LangText(T_CSV_NOTHING_TO_ADD)) + "\n\n" + ImportSummary(import),
                               LangText(T_ERROR), MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    const std::string question = ImportSummary(import) + "\n\n" + LangText(T_CSV_ADD_QUESTION);
    if (Platform().ShowMessage(question, LangText(T_QUESTION), MessageIcon::Question, MessageButtons::YesNo) !=
        MessageAnswer::Yes) {
        return false;
    }
    ApplyStockImport(inventory, import);
    // true only when the import was applied, so the caller knows the inventory changed.
    return true;
}
