/*
 * Checks one type's plan against a lower bound on the bar length any complete plan consumes: it
 * totals the pieces asked and cut and the bar length consumed, then derives how far above the
 * bound the plan lies and whether it provably reaches it.
 */
#include "job/plan_bound.h"

#include <algorithm>

PLAN_BOUND ComparePlanWithBound(const TOB_RESULT& result, Length bound)
{
    PLAN_BOUND compared;
    compared.bound = bound;
    long long asked = 0;
    long long cut = 0;
    for (const ITEM_TO_BE_CUT& item : result.items) {
        asked += item.quantity;
    }
    for (const OPTIMIZED_RESULT& layout : result.layouts) {
        compared.consumed += layout.barLength * layout.barCount;
        for (const auto& [item, count] : layout.pieces) {
            // Counts per bar times the layout's bars, in 64 bits.
            cut += static_cast<long long>(count) * layout.barCount;
        }
    }
    // A bound of zero or -1 (no bound) leaves percentAbove at zero.
    if (bound > 0) {
        compared.percentAbove = std::max(0.0, compared.consumed - bound) * 100 / bound;
    }
    // The bound holds for the plans that cut every piece; sums of lengths carry rounding.
    compared.everyPieceCut = cut == asked;
    // Tolerance scales with the bound: 10000 mm allows 0.01 mm over, while a bound under 1 still
    // allows 1e-6.
    compared.provenOptimal = compared.everyPieceCut && compared.consumed <= bound + 1e-6 * std::max(1.0, bound);
    return compared;
}
