/*
 * Reads and writes CSV text. ParseCsv picks the separator from the first line and splits the text
 * into rows with a small state machine that tracks quoting, recording the line each row starts on;
 * CsvLine does the reverse for one row. CsvTextCell and CsvCellText add and strip an apostrophe
 * before text a spreadsheet would run as a formula, and each undoes the other. CsvColumnKey and
 * FindCsvColumns match header cells to wanted columns by a relaxed key.
 */
#include "core/csv.h"

namespace {

char DetectSeparator(std::string_view text)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    // Only the first line outside quotes is counted: "a;b,c;d" has 2 semicolons to 1 comma and
    // gives ';', and a tie gives ','.
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted && c == ',') {
            ++commas;
        } else if (!quoted && c == ';') {
            ++semicolons;
        }
    }
    return semicolons > commas ? ';' : ',';
}

bool IsBlankRow(const std::vector<std::string>& row)
{
    for (const std::string& field : row) {
        if (field.find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    return true;
}

bool StartsFormula(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

// True when the text starts with what CsvTextCell puts an apostrophe before.
bool NeedsApostrophe(std::string_view text)
{
    // A leading apostrophe counts only before a formula start or another apostrophe: "'=x" and
    // "''" need one more and "'abc" does not, so CsvCellText leaves "'abc" as it is and turns
    // "''=x" back into "'=x".
    return !text.empty() && (StartsFormula(text[0]) ||
                             (text[0] == '\'' && text.size() > 1 && (StartsFormula(text[1]) || text[1] == '\'')));
}

} // namespace

std::string CsvTextCell(const std::string& text) { return NeedsApostrophe(text) ? "'" + text : text; }

std::string CsvCellText(const std::string& cell)
{
    return cell.size() > 1 && cell[0] == '\'' && NeedsApostrophe(std::string_view(cell).substr(1)) ? cell.substr(1)
                                                                                                  : cell;
}

CSV_TABLE ParseCsv(std::string_view text)
{
    // A UTF-8 byte order mark at the start is dropped before the separator is detected.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    CSV_TABLE table;
    table.separator = DetectSeparator(text);
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    int line = 1;
    int rowLine = 1;
    // Ends the current field and row; rows of only blanks and tabs are dropped, but line counting
    // goes on, so later rows keep their true line numbers.
    auto endRow = [&] {
        row.push_back(std::move(field));
        field.clear();
        if (!IsBlankRow(row)) {
            table.rows.push_back(std::move(row));
            table.lines.push_back(rowLine);
        }
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one line break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            if (quoted) {
                // A line break inside quotes is stored as a single LF and advances line but not
                // rowLine, so a row spanning several lines is reported by its first line.
                field += '\n';
                ++line;
                continue;
            }
            endRow();
            ++line;
            rowLine = line;
        } else if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // A quote opens quoting even in the middle of a field: ab"c,d" gives the single field
            // abc,d.
            quoted = true;
        } else if (c == table.separator) {
            row.push_back(std::move(field));
            field.clear();
        } else {
            field += c;
        }
    }
    // Closes a last row that has no line break after it; in text ending with a line break nothing
    // is pending here.
    if (!field.empty() || !row.empty()) {
        endRow();
    }
    return table;
}

std::string CsvLine(const std::vector<std::string>& fields, char separator)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += separator;
        }
        const std::string& field = fields[i];
        // A field is quoted only when it holds a quote, CR, LF or the separator, and quotes inside
        // are doubled: say "hi" is written as "say ""hi""".
        if (field.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) {
            line += field;
            continue;
        }
        line += '"';
        for (const char c : field) {
            line += c;
            if (c == '"') {
                line += '"';
            }
        }
        line += '"';
    }
    return line + "\r\n";
}

std::string CsvColumnKey(std::string_view header)
{
    std::string key;
    bool pendingSpace = false;
    for (const char c : header) {
        if (c == ' ' || c == '\t' || c == '_') {
            // Blanks and underscores before the first kept character are dropped, and those at the
            // end are never written; a run of them between words becomes one space, so "  Part_No
            // " gives "part no".
            pendingSpace = !key.empty();
            continue;
        }
        if (pendingSpace) {
            key += ' ';
            pendingSpace = false;
        }
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

std::vector<int> FindCsvColumns(const std::vector<std::string>& header,
                                const std::vector<std::vector<std::string_view>>& names)
{
    std::vector<int> positions(names.size(), -1);
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string key = CsvColumnKey(header[column]);
        for (std::size_t wanted = 0; wanted < names.size(); ++wanted) {
            for (const std::string_view name : names[wanted]) {
                // For each wanted column the first matching header column wins; one header column
                // may serve several wanted columns.
                if (positions[wanted] < 0 && key == name) {
                    positions[wanted] = static_cast<int>(column);
                }
            }
        }
    }
    return positions;
}
