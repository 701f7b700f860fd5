/*
 * Builds the CSV text one row at a time. Each row joins the bar's fields, the fields of one cut
 * and the bar's remainder fields, so the bar data repeats on every cut row.
 */
#include "report/cut_list_csv.h"

#include "core/csv.h"
#include "core/length.h"
#include "job/order.h"

namespace {

std::string Millimetres(Length length) { return NumberToText(length, 4); }

} // namespace

std::string WriteCutListCsv(const std::string& jobName, const std::vector<CUT_LIST_TYPE>& list)
{
    // 13 columns; every row has 7 bar fields, 4 cut fields and 2 remainder fields to match.
    std::string out = CsvLine({"Job", "Profile code", "Material", "Color", "Bar", "Bar length", "Source", "Cut",
                               "Piece length", "Identifier", "Position", "Remainder", "Remainder kind"},
                              ',');
    for (const CUT_LIST_TYPE& type : list) {
        for (const CUT_BAR& bar : type.bars) {
            // Texts as the order export writes them: a spreadsheet shows a formula-like one as text.
            const std::vector<std::string> barFields = {CsvTextCell(jobName),
                                                        CsvTextCell(type.type.profileCode),
                                                        CsvTextCell(type.type.material),
                                                        CsvTextCell(type.type.color),
                                                        std::to_string(bar.number),
                                                        Millimetres(bar.length),
                                                        bar.source == BarSource::Stock ? "stock" : "new"};
            const std::vector<std::string> remainderFields = {
                Millimetres(bar.remainder), bar.remainderKind == RemainderKind::ToStock ? "stock" : "waste"};
            auto row = [&](const std::vector<std::string>& cutFields) {
                // Each row starts from a fresh copy of the bar fields.
                std::vector<std::string> fields = barFields;
                fields.insert(fields.end(), cutFields.begin(), cutFields.end());
                fields.insert(fields.end(), remainderFields.begin(), remainderFields.end());
                out += CsvLine(fields, ',');
            };
            if (bar.cuts.empty()) {
                // A bar without cuts still gets its row, and four empty cut fields keep the
                // columns in line.
                row({"", "", "", ""});
            }
            for (const CUT& cut : bar.cuts) {
                row({std::to_string(cut.number), Millimetres(cut.length),
                     cut.identifier == kNoIdentifier ? std::string() : CsvTextCell(cut.identifier), Millimetres(cut.position)});
            }
        }
    }
    return out;
}
