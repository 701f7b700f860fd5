/*
 * Turns a cut list into labels: one for each cut piece of each bar and, after a bar's pieces, one
 * for its stub when the remainder goes back to stock. Piece barcodes are built from the job code
 * and numbers. Stub barcodes are built from the type texts and the length.
 */
#include "report/labels.h"

#include <cstdio>

#include "core/texts.h"
#include "job/order.h"
#include "report/report_page.h"

namespace {

// The job as the barcode names it: its letters and digits, upper case.
std::string JobCode(const std::string& jobName)
{
    std::string code;
    for (const char c : jobName) {
        // Keeps only ASCII letters and digits, raises lower case to upper, and stops at 10
        // characters: "Kitchen 2b" gives "KITCHEN2B".
        if (code.size() < 10 && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            code += c;
        } else if (code.size() < 10 && c >= 'a' && c <= 'z') {
            code += static_cast<char>(c - 'a' + 'A');
        }
    }
    return code.empty() ? "JOB" : code;
}

// Code 128 carries printable ASCII here; other bytes of the user's texts become '?'.
std::string PrintableAscii(const std::string& text)
{
    std::string ascii;
    for (const char c : text) {
        // Bytes from 0x7F up become '?', whether char is signed or not.
        ascii += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return ascii;
}

// Millimetres with the decimals they need, up to 4 ("500", "1180.5").
std::string CompactMillimetres(Length length)
{
    std::string text = NumberToText(length, 4);
    // Trailing zeros go first, then a bare dot: "1180.5000" becomes "1180.5" and "500.0000"
    // becomes "500".
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string TypeText(const TYPE_OF_BAR& type)
{
    return type.profileCode + " / " + type.material + " / " + type.color;
}

} // namespace

std::vector<LABEL> BuildLabels(const std::string& jobName, const std::vector<CUT_LIST_TYPE>& list,
                               const std::tm& today)
{
    std::vector<LABEL> labels;
    const std::string job = JobCode(jobName);
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    for (std::size_t t = 0; t < list.size(); ++t) {
        const CUT_LIST_TYPE& type = list[t];
        const std::string typeText = TypeText(type.type);
        for (const CUT_BAR& bar : type.bars) {
            for (const CUT& cut : bar.cuts) {
                LABEL label;
                label.heading = jobName;
                std::string length = LengthWithUnit(cut.length);
                if (cut.identifier != kNoIdentifier) {
                    length += "   " + cut.identifier;
                }
                label.lines = {typeText, length,
                               FillPattern(LangText(T_LABEL_BAR_CUT),
                                           {std::to_string(bar.number), std::to_string(cut.number)})};
                // The job code is followed by the type's 1-based place in the list, the bar number
                // and the cut number. Job "KITCHEN2B", second type, bar 3, cut 2 gives
                // "KITCHEN2B-2-3-2". Only letters, digits and '-' can appear here.
                label.barcode = job + "-" + std::to_string(t + 1) + "-" + std::to_string(bar.number) + "-" +
                                std::to_string(cut.number);
                labels.push_back(std::move(label));
            }
            if (bar.remainderKind == RemainderKind::ToStock) {
                LABEL label;
                label.kind = LabelKind::Stub;
                label.heading = LangText(T_LABEL_STUB);
                label.lines = {typeText, LengthWithUnit(bar.remainder), date};
                // User texts go into this barcode, so it passes through PrintableAscii.
                label.barcode = PrintableAscii(type.type.profileCode + "/" + type.type.material + "/" +
                                               type.type.color + "/" + CompactMillimetres(bar.remainder));
                labels.push_back(std::move(label));
            }
        }
    }
    return labels;
}
