/*
 * Finds the pieces a type's plan leaves uncut and explains why. Cut counts are gathered from all
 * layouts in one pass, every item cut short of its quantity becomes an entry with the remaining
 * count and its identifiers, and the reason follows from comparing the piece length with the
 * default length and the longest stock bar still in quantity. The text functions turn entries into
 * lines in the current language.
 */
#include "job/uncut_items.h"

#include <algorithm>

#include "core/length.h"
#include "core/texts.h"
#include "job/order.h"

Length LongestUsableBar(const STOCK& stock)
{
    // The default length always counts; stock bars count only while their quantity is positive.
    Length longest = stock.defaultLength;
    for (const BAR& bar : stock.bars) {
        if (bar.quantity > 0) {
            longest = std::max(longest, bar.length);
        }
    }
    return longest;
}

std::vector<UNCUT_ITEM> UncutItems(const TOB_RESULT& result, const STOCK& stock)
{
    std::vector<UNCUT_ITEM> uncut;
    const Length longest = LongestUsableBar(stock);
    // The pieces cut of every item, in one pass over the layouts.
    std::vector<std::int64_t> cutOf(result.items.size(), 0);
    for (const OPTIMIZED_RESULT& layout : result.layouts) {
        for (const auto& [k, count] : layout.pieces) {
            // Stops at the first item index outside items; later entries of this layout are not
            // counted.
            if (static_cast<std::size_t>(k) >= cutOf.size()) {
                break;
            }
            cutOf[static_cast<std::size_t>(k)] += static_cast<std::int64_t>(count) * layout.barCount;
        }
    }
    for (std::size_t k = 0; k < result.items.size(); ++k) {
        const ITEM_TO_BE_CUT& item = result.items[k];
        const std::int64_t cut = cutOf[k];
        // Items cut in full or beyond their quantity are not reported.
        if (cut >= item.quantity) {
            continue;
        }
        UNCUT_ITEM entry;
        entry.length = item.length;
        entry.count = item.quantity - cut;
        for (const auto& [identifier, count] : item.identifiers) {
            // kNoIdentifier entries are left out of the list.
            if (identifier != kNoIdentifier) {
                entry.identifiers.push_back(identifier);
            }
        }
        // One piece on a bar needs no saw cut: it fits when it is not longer than the bar.
        if (item.length > longest) {
            entry.reason = UncutReason::LongerThanEveryBar;
        } else if (item.length > stock.defaultLength) {
            entry.reason = UncutReason::StockRanOut;
        } else {
            entry.reason = UncutReason::NotPlaced;
        }
        uncut.push_back(std::move(entry));
    }
    return uncut;
}

const char* UncutReasonText(UncutReason reason)
{
    switch (reason) {
    case UncutReason::LongerThanEveryBar: return LangText(T_UNCUT_LONGER_THAN_EVERY_BAR);
    case UncutReason::StockRanOut: return LangText(T_UNCUT_STOCK_RAN_OUT);
    // NotPlaced and any value outside the enum share the text below.
    case UncutReason::NotPlaced: break;
    }
    return LangText(T_UNCUT_NOT_PLACED);
}

std::string UncutItemText(const UNCUT_ITEM& item, int unit, int precision)
{
    // Example: count 1, length 18897, unit mm gives "1 x 18897 mm", then each identifier after a
    // space.
    std::string text = std::to_string(item.count) + " x " + LengthToText(item.length, unit, precision, false) + " " +
                       UnitLabel(unit);
    for (const std::string& identifier : item.identifiers) {
        text += " " + identifier;
    }
    return text + " - " + UncutReasonText(item.reason);
}
