/*
 * Writes a cutting plan as JSON: per type of bar its items, layouts, uncut pieces and bound in
 * length, plus the run's seconds. The text is built in a string and handed to the write callback
 * in parts of about a megabyte, so a huge plan need not sit in memory whole. PlanToJson joins
 * those parts into one string. Texts are escaped to 7-bit ASCII, and layout pieces are written
 * with one count per item.
 */
#include "cli/plan_json.h"

#include <algorithm>
#include <cstdio>

#include "cli/convert_command.h"
#include "core/windows1252.h"
#include "inventory/inventory_data.h"
#include "job/plan_bound.h"

namespace {

// A JSON string in 7-bit ASCII, so the plan is valid JSON whatever bytes a text holds: the
// data files' 8-bit characters (Windows-1252) and the control characters as \u escapes.
std::string JsonText(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only the quote and the backslash get a backslash escape; other printable ASCII is copied
        // as it is.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x80) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(Windows1252ToUnicode(byte)));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Separators are appended on their own: a C string + a temporary std::string draws a false
// -Wrestrict from GCC 12 at -O3 (its bug 105329).
std::string ItemJson(const ITEM_TO_BE_CUT& item)
{
    std::string out = "{\"length\":" + ShortestText(item.length) + ",\"quantity\":" + std::to_string(item.quantity) +
                      ",\"identifiers\":{";
    const char* separator = "";
    for (const auto& [identifier, count] : item.identifiers) {
        out += separator;
        out += JsonText(identifier) + ":" + std::to_string(count);
        separator = ",";
    }
    return out + "}}";
}

// `count` zero entries of an array, the first after `k` entries.
void AppendZeros(std::string& out, std::size_t k, std::size_t count)
{
    // Built once: 4096 copies of ",0", which are appended in slices of up to that many zeros.
    static const std::string kZeros = [] {
        std::string zeros;
        for (int i = 0; i < 4096; ++i) {
            zeros += ",0";
        }
        return zeros;
    }();
    if (count == 0) {
        return;
    }
    // At the start of the array, the first zero takes no leading comma.
    if (k == 0) {
        out += '0';
        --count;
    }
    for (; count > 0; count -= std::min(count, kZeros.size() / 2)) {
        out.append(kZeros, 0, 2 * std::min(count, kZeros.size() / 2));
    }
}

// The pieces are written with one count per item, zeros included, as the optimizer reported
// them, though the plan keeps only those that are not zero.
void AppendLayoutJson(std::string& out, const OPTIMIZED_RESULT& layout)
{
    out += "{\"barLength\":" + ShortestText(layout.barLength) + ",\"usedLength\":" +
           ShortestText(layout.usedLength) + ",\"barCount\":" + std::to_string(layout.barCount) + ",\"pieces\":[";
    std::size_t k = 0;
    for (const auto& [item, count] : layout.pieces) {
        // Fills with zeros the items between the previous counted item and this one. Item 0 gets
        // no comma. The pieces must come in rising item order. For example, pieces {1:2, 3:1} with
        // 5 items give "0,2,0,1,0".
        AppendZeros(out, k, static_cast<std::size_t>(item) - k);
        if (item != 0) {
            out += ',';
        }
        out += std::to_string(count);
        k = static_cast<std::size_t>(item) + 1;
    }
    // Trailing zeros pad the array to one entry per item. With no items at all, nothing is
    // appended and the array is "[]".
    AppendZeros(out, k, layout.pieces.ItemCount() - k);
    out += "]}";
}

const char* ReasonKey(UncutReason reason)
{
    switch (reason) {
    case UncutReason::LongerThanEveryBar: return "longerThanEveryBar";
    case UncutReason::StockRanOut: return "stockRanOut";
    // NotPlaced, like any value not listed, falls through to "notPlaced".
    case UncutReason::NotPlaced: break;
    }
    return "notPlaced";
}

std::string UncutJson(const UNCUT_ITEM& item)
{
    std::string out = "{\"length\":" + ShortestText(item.length) + ",\"count\":" + std::to_string(item.count) +
                      ",\"identifiers\":[";
    const char* separator = "";
    for (const std::string& identifier : item.identifiers) {
        out += separator;
        out += JsonText(identifier);
        separator = ",";
    }
    return out + "],\"reason\":\"" + ReasonKey(item.reason) + "\"}";
}

} // namespace

void WritePlanJson(const CInventoryData& inventory, const CuttingPlan& plan, const UNCUT_BY_TYPE& uncut,
                   const std::map<int, Length>& lowerBoundLengths, double seconds,
                   const std::function<void(std::string_view)>& write)
{
    // Handed on in parts of about this size: the layouts of a type of many lengths take
    // gigabytes written out.
    constexpr std::size_t kPart = 1 << 20;
    std::string out = "{\"types\":[";
    const char* typeSeparator = "";
    for (const TOB_RESULT& result : plan.Sequence()) {
        const TYPE_OF_BAR type = inventory.GetTypeOfBar(result.typeIndex);
        out += typeSeparator;
        typeSeparator = ",";
        out += "{\"typeIndex\":" + std::to_string(result.typeIndex) + ",\"profileCode\":" +
               JsonText(type.profileCode) + ",\"material\":" + JsonText(type.material) +
               ",\"color\":" + JsonText(type.color) + ",\"items\":[";
        const char* separator = "";
        for (const ITEM_TO_BE_CUT& item : result.items) {
            out += separator;
            out += ItemJson(item);
            separator = ",";
        }
        out += "],\"layouts\":[";
        separator = "";
        for (const OPTIMIZED_RESULT& layout : result.layouts) {
            out += separator;
            AppendLayoutJson(out, layout);
            separator = ",";
            // Flushed only between layouts, so one very large layout can make a part bigger than
            // kPart.
            if (out.size() >= kPart) {
                write(out);
                out.clear();
            }
        }
        out += "],\"uncut\":[";
        separator = "";
        // A type with no entry in uncut gets an empty array.
        if (const auto items = uncut.find(result.typeIndex); items != uncut.end()) {
            for (const UNCUT_ITEM& item : items->second) {
                out += separator;
                out += UncutJson(item);
                separator = ",";
            }
        }
        out += "]";
        const auto bound = lowerBoundLengths.find(result.typeIndex);
        // A type without a bound gets null and provenOptimal false.
        if (bound == lowerBoundLengths.end()) {
            out += ",\"lowerBoundLength\":null,\"provenOptimal\":false}";
        } else {
            out += ",\"lowerBoundLength\":" + ShortestText(bound->second) + ",\"provenOptimal\":" +
                   (ComparePlanWithBound(result, bound->second).provenOptimal ? "true" : "false") + "}";
        }
    }
    out += "],\"seconds\":" + ShortestText(seconds) + "}\n";
    // The last part, with the closing brackets and final newline, is always written.
    write(out);
}

std::string PlanToJson(const CInventoryData& inventory, const CuttingPlan& plan, const UNCUT_BY_TYPE& uncut,
                       const std::map<int, Length>& lowerBoundLengths, double seconds)
{
    std::string json;
    WritePlanJson(inventory, plan, uncut, lowerBoundLengths, seconds, [&](std::string_view part) { json += part; });
    return json;
}
