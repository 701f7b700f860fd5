/*
 * Turns a cutting plan into a cut list. For each type of bar in the plan's sequence, BuildCutList
 * walks the type's layouts and splits each into rows of bars through AssignIdentifiers. It lays
 * out the pieces of one bar with CutsOfRow. Each bar is marked as taken from stock while the stock
 * read before the job lasts, and as new after that. CheckCutListSize bounds the total size through
 * CountCutListEntries before anything is built. StockOfPlan reads the stock that BuildCutList
 * expects as stockBefore.
 */
#include "job/cut_list.h"

#include <algorithm>
#include <cstdint>

#include "core/exception.h"
#include "core/texts.h"

#include "inventory/inventory_data.h"
#include "job/identifier_rows.h"
#include "job/order.h"

namespace {

// The pieces of one bar of `row` in the order of the items, each item's pieces in the
// order of its identifiers; pieces the identifiers no longer cover have none.
std::vector<CUT> CutsOfRow(const OPTIMIZED_RESULT& layout, const std::vector<ITEM_TO_BE_CUT>& items,
                           const IDENTIFIER_ROW& row, Length sawThickness)
{
    std::vector<CUT> cuts;
    Length position = 0;
    // Each piece after the first adds the saw thickness before its own length, so position is
    // where that piece ends. With a thickness of 3 and pieces of 100 and 200, the positions are
    // 100 and 303.
    auto cut = [&](Length length, const std::string& identifier) {
        if (!cuts.empty()) {
            position += sawThickness;
        }
        position += length;
        cuts.push_back(CUT{static_cast<int>(cuts.size()) + 1, length, identifier, position});
    };
    for (const auto& [k, count] : layout.pieces) {
        // Pieces are grouped by item index; an index beyond the item list ends the bar's pieces
        // there.
        if (static_cast<std::size_t>(k) >= items.size()) {
            break;
        }
        const ITEM_TO_BE_CUT& item = items[static_cast<std::size_t>(k)];
        std::int64_t left = count;
        // Each identifier of the row whose length matches the item takes up to piecesPerBar
        // pieces, until the item's count is used up.
        for (const IDENTIFIER_ENTRY& entry : row.entries) {
            if (entry.length != item.length) {
                continue;
            }
            for (std::int32_t i = 0; i < entry.piecesPerBar && left > 0; ++i, --left) {
                cut(entry.length, entry.identifier);
            }
        }
        // Pieces left over get kNoIdentifier. For example, an item with 5 pieces whose identifiers
        // cover 3 gets 2 such pieces.
        for (; left > 0; --left) {
            cut(item.length, kNoIdentifier);
        }
    }
    return cuts;
}

void CheckCutListSize(const CuttingPlan& plan)
{
    if (CountCutListEntries(plan) > kMostCutListEntries) {
        KX_RAISE(LangText(T_CUT_LIST_TOO_LARGE));
    }
}

} // namespace

std::int64_t CountCutListEntries(const CuttingPlan& plan)
{
    std::int64_t entries = 0;
    for (const TOB_RESULT& result : plan.Sequence()) {
        for (const OPTIMIZED_RESULT& layout : result.layouts) {
            // Each bar counts one entry for itself plus one per piece, and negative counts count
            // as zero. Pieces counted 3 and 2 on 4 bars add 4 × 6 = 24 entries.
            std::int64_t perBar = 1;
            for (const auto& [item, count] : layout.pieces) {
                perBar += std::max<std::int32_t>(count, 0);
            }
            const std::int64_t bars = std::max<std::int32_t>(layout.barCount, 0);
            // Compared before multiplying: bars times pieces may pass 64 bits.
            if (bars > 0 && perBar > (kMostCutListEntries - entries) / bars) {
                return kMostCutListEntries + 1;
            }
            entries += bars * perBar;
        }
    }
    return entries;
}

bool IsStubReturnedToStock(Length stub, Length minReusedLength)
{
    // A layout that uses the whole bar leaves nothing to put back, whatever the minimum.
    return stub > 0 && stub >= minReusedLength;
}

PLAN_STOCK StockOfPlan(const CInventoryData& inventory, const CuttingPlan& plan)
{
    PLAN_STOCK stock;
    for (const TOB_RESULT& result : plan.Sequence()) {
        // ReadBarStock appends, so each type fills its own vector, keyed by type index.
        inventory.ReadBarStock(result.typeIndex, stock[result.typeIndex]);
    }
    return stock;
}

std::vector<CUT_LIST_TYPE> BuildCutList(const CInventoryData& inventory, const CuttingPlan& plan,
                                        const PLAN_STOCK& stockBefore, Length sawThickness)
{
    CheckCutListSize(plan);
    std::vector<CUT_LIST_TYPE> list;
    for (const TOB_RESULT& result : plan.Sequence()) {
        CUT_LIST_TYPE entry;
        entry.typeIndex = result.typeIndex;
        entry.type = inventory.GetTypeOfBar(result.typeIndex);
        // As in the inventory update, a later entry of the same length stands for it.
        std::map<Length, std::int64_t> inStock;
        if (const auto found = stockBefore.find(result.typeIndex); found != stockBefore.end()) {
            for (const BAR& bar : found->second) {
                // Quantities are copied, by length, into a signed 64-bit map so they can be
                // counted down as bars are drawn.
                inStock[bar.length] = bar.quantity;
            }
        }
        std::vector<ITEM_TO_BE_CUT> items = result.items;
        for (const OPTIMIZED_RESULT& layout : result.layouts) {
            // The same remainder and remainder kind apply to every bar of this layout.
            const Length remainder = layout.barLength - layout.usedLength;
            const RemainderKind kind = IsStubReturnedToStock(remainder, entry.type.minReusedLength)
                                           ? RemainderKind::ToStock
                                           : RemainderKind::Waste;
            for (const IDENTIFIER_ROW& row : AssignIdentifiers(layout, items, entry.type)) {
                const std::vector<CUT> cuts = CutsOfRow(layout, result.items, row, sawThickness);
                for (std::int32_t i = 0; i < row.barCount; ++i) {
                    CUT_BAR bar;
                    bar.number = static_cast<int>(entry.bars.size()) + 1;
                    bar.length = layout.barLength;
                    // Bars come from stock while the count for this exact length lasts. For
                    // example, 2 in stock and 3 bars of that length give Stock, Stock, New. A
                    // length not in stock is inserted at zero and gives New.
                    std::int64_t& left = inStock[layout.barLength];
                    bar.source = left > 0 ? BarSource::Stock : BarSource::New;
                    if (left > 0) {
                        --left;
                    }
                    // Every bar of a row gets the same cuts, and bar numbers run on across all
                    // layouts of the type.
                    bar.cuts = cuts;
                    bar.remainder = remainder;
                    bar.remainderKind = kind;
                    entry.bars.push_back(std::move(bar));
                }
            }
        }
        list.push_back(std::move(entry));
    }
    return list;
}
