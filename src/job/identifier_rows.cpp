/*
 * Splits a layout's bars into rows whose bars carry the same order identifiers, taking the pieces
 * from the items' per-identifier counts and lowering those counts as it goes. Each round,
 * RowBarCount decides how many of the remaining bars the next row stands for, then
 * AssignIdentifiers takes each cut item's pieces from its identifiers in map order. The loop ends
 * when every bar of the layout belongs to a row. The counts in `items` are used up across calls,
 * so the order in which layouts are passed decides which identifiers they receive.
 */
#include "job/identifier_rows.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// How many identical bars the next row can stand for: as many as the first identifier
// left of every item cut by the layout can fill, at least one.
std::int64_t RowBarCount(const OPTIMIZED_RESULT& layout, const std::vector<ITEM_TO_BE_CUT>& items,
                         std::int64_t remaining)
{
    // Starting at the largest value lets the first cut item with pieces left set the count. For
    // each cut item, only its first identifier with a non-zero count matters, and count / pieces
    // bars could come from it alone: 7 pieces left at 2 per bar give 3 bars. When no identifier
    // has pieces left, the value stays at the maximum and `remaining` caps it.
    std::int64_t bars = std::numeric_limits<std::int64_t>::max();
    for (const auto& [k, pieces] : layout.pieces) {
        // The entries rise by item number, so once one lies past `items`, all the following ones
        // do too.
        if (static_cast<std::size_t>(k) >= items.size()) {
            break;
        }
        for (const auto& [identifier, count] : items[static_cast<std::size_t>(k)].identifiers) {
            if (count != 0) {
                bars = std::min<std::int64_t>(bars, count / pieces);
                break;
            }
        }
        // Fewer pieces are left than one bar needs, so the row stands for a single bar and the
        // scan stops.
        if (bars == 0) {
            bars = 1;
            break;
        }
    }
    return std::min(bars, remaining);
}

} // namespace

std::vector<IDENTIFIER_ROW> AssignIdentifiers(const OPTIMIZED_RESULT& layout, std::vector<ITEM_TO_BE_CUT>& items,
                                              const TYPE_OF_BAR& type)
{
    std::vector<IDENTIFIER_ROW> rows;
    const Length stub = layout.barLength - layout.usedLength;
    std::int64_t remaining = layout.barCount;
    while (remaining > 0) {
        const std::int64_t bars = RowBarCount(layout, items, remaining);
        IDENTIFIER_ROW row;
        row.barCount = static_cast<std::int32_t>(bars);
        for (const auto& [k, need] : layout.pieces) {
            if (static_cast<std::size_t>(k) >= items.size()) {
                break;
            }
            ITEM_TO_BE_CUT& item = items[static_cast<std::size_t>(k)];
            std::int32_t assigned = 0;
            // Identifiers are taken in ascending order until the `need` pieces per bar are
            // covered. With need 3, A=2 and B=10, RowBarCount gives 2/3 = 0, so the row is one
            // bar: A gives its 2 and drops to 0, and B gives 1 and drops to 10 - 1*1 = 9.
            for (auto& [identifier, count] : item.identifiers) {
                if (assigned >= need) {
                    break;
                }
                const std::int32_t available = need - assigned;
                std::int32_t contribution = 0;
                if (available < count) {
                    count = static_cast<std::int32_t>(count - static_cast<std::int64_t>(available) * bars);
                    contribution = available;
                } else {
                    contribution = count;
                    count = 0;
                }
                assigned += contribution;
                if (contribution != 0) {
                    row.entries.push_back(IDENTIFIER_ENTRY{item.length, identifier, contribution});
                }
            }
        }
        // Every bar of the layout has the same length and use, so all its rows share one stub and
        // one reusable flag.
        row.stub = stub;
        row.reusable = stub >= type.minReusedLength;
        rows.push_back(std::move(row));
        remaining -= bars;
    }
    return rows;
}
