#include "job/inventory_update.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>

#include "core/int_range.h"
#include "inventory/inventory_data.h"
#include "job/cut_list.h"

void UpdateInventory(const CInventoryData& inventory, const CuttingPlan& plan)
{
    std::vector<std::pair<int, std::vector<BAR>>> updates;
    for (const TOB_RESULT& result : plan.Sequence()) {
        std::vector<BAR> stock;
        inventory.ReadBarStock(result.typeIndex, stock);
        std::map<Length, std::int64_t> table;
        for (const BAR& bar : stock) {
            table[bar.length] = bar.quantity;
        }
        const Length minReusedLength = inventory.GetTypeOfBar(result.typeIndex).minReusedLength;
        for (const OPTIMIZED_RESULT& layout : result.layouts) {
            table[layout.barLength] -= layout.barCount;
            const Length stub = layout.barLength - layout.usedLength;
            if (IsStubReturnedToStock(stub, minReusedLength)) {
                table[stub] += layout.barCount;
            }
        }
        std::vector<BAR> updated;
        for (const auto& [length, quantity] : table) {
            if (quantity != 0) {
                updated.push_back(BAR{length, ClampToInt32(quantity)});
            }
        }
        updates.emplace_back(result.typeIndex, std::move(updated));
    }
    // All types in one change: an update killed half-way never leaves some types updated
    // and others not, so running the job again cannot take the bars out twice.
    inventory.WriteBarStocks(updates);
}
