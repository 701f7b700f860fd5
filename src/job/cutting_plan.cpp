/*
 * Builds and checks the optimizer's plan. LayoutPieces stores a layout's piece counts sparsely,
 * keeping only non-zero counts, each tagged with its item number, in ascending item order.
 * CuttingPlan keeps one record per type of bar, sorted by type index; items and layouts reach a
 * record through ForType, which finds it by binary search or inserts an empty one at its sorted
 * place. Validate walks every record and raises when a length, count or type index breaks the
 * rules its consumers rely on.
 */
#include "job/cutting_plan.h"

#include <algorithm>
#include <cmath>

#include "core/exception.h"
#include "core/texts.h"

LayoutPieces::LayoutPieces(std::initializer_list<std::int32_t> counts)
{
    for (const std::int32_t count : counts) {
        Append(count);
    }
}

LayoutPieces::LayoutPieces(const std::vector<std::int32_t>& counts)
{
    for (const std::int32_t count : counts) {
        Append(count);
    }
}

// The binary search holds because Append stores entries with strictly rising item numbers. For
// counts {0,3,0,2} the entries are {1,3} and {3,2}; CountOf(2) lands on {3,2}, whose item differs,
// so it returns 0.
std::int32_t LayoutPieces::CountOf(std::size_t item) const
{
    const auto found = std::lower_bound(m_counts.begin(), m_counts.end(), item,
                                        [](const PIECE_COUNT& entry, std::size_t k) {
                                            return static_cast<std::size_t>(entry.item) < k;
                                        });
    return found != m_counts.end() && static_cast<std::size_t>(found->item) == item ? found->count : 0;
}

// Each stored item is below m_itemCount, so the indexing stays in range; the entries {1,3} and
// {3,2} with four items give back {0,3,0,2}.
std::vector<std::int32_t> LayoutPieces::Dense() const
{
    std::vector<std::int32_t> counts(m_itemCount, 0);
    for (const PIECE_COUNT& entry : m_counts) {
        counts[static_cast<std::size_t>(entry.item)] = entry.count;
    }
    return counts;
}

// Inserting at the lower bound keeps m_types sorted, so Sequence() needs no sort. The insert may
// move the records, so a reference from an earlier call must not be kept; AddItem and AddLayout
// use theirs at once.
TOB_RESULT& CuttingPlan::ForType(std::int32_t typeIndex)
{
    const auto found = std::lower_bound(m_types.begin(), m_types.end(), typeIndex,
                                        [](const TOB_RESULT& result, std::int32_t index) {
                                            return result.typeIndex < index;
                                        });
    if (found != m_types.end() && found->typeIndex == typeIndex) {
        return *found;
    }
    TOB_RESULT& result = *m_types.insert(found, TOB_RESULT{});
    result.typeIndex = typeIndex;
    return result;
}

void CuttingPlan::AddItem(std::int32_t typeIndex, ITEM_TO_BE_CUT item)
{
    ForType(typeIndex).items.push_back(std::move(item));
}

void CuttingPlan::AddLayout(std::int32_t typeIndex, OPTIMIZED_RESULT layout)
{
    ForType(typeIndex).layouts.push_back(std::move(layout));
}

namespace {

// NaN and infinities fail isfinite; zero passes as a length.
bool IsLength(double value) { return std::isfinite(value) && value >= 0; }

bool IsValidItem(const ITEM_TO_BE_CUT& item)
{
    if (!IsLength(item.length) || item.quantity < 0) {
        return false;
    }
    for (const auto& [identifier, count] : item.identifiers) {
        if (count < 0) {
            return false;
        }
    }
    return true;
}

// The layout must hold exactly one reported count per item of its type. Zero counts are not
// stored, so only the stored ones need the sign check.
bool IsValidLayout(const OPTIMIZED_RESULT& layout, const std::vector<ITEM_TO_BE_CUT>& items)
{
    if (!IsLength(layout.barLength) || !IsLength(layout.usedLength) || layout.barCount < 0 ||
        layout.pieces.ItemCount() != items.size()) {
        return false;
    }
    for (const auto& [item, count] : layout.pieces) {
        if (count < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

// One bad item or layout makes its whole record invalid, and the first invalid record in type
// order raises.
void CuttingPlan::Validate(int typeCount) const
{
    for (const TOB_RESULT& result : m_types) {
        bool valid = result.typeIndex >= 0 && result.typeIndex < typeCount;
        for (const ITEM_TO_BE_CUT& item : result.items) {
            valid = valid && IsValidItem(item);
        }
        for (const OPTIMIZED_RESULT& layout : result.layouts) {
            valid = valid && IsValidLayout(layout, result.items);
        }
        if (!valid) {
            KX_RAISE(LangText(T_PLAN_INVALID));
        }
    }
}
