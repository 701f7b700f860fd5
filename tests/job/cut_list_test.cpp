/*
 * Tests that BuildCutList turns a cutting plan (items to cut and optimized layouts per type) into
 * cut lists with one entry per bar, and that CountCutListEntries sizes a plan before anything is
 * built. Identifiers are handed out from the item rows in order. The count is held at one past
 * kMostCutListEntries, and a plan beyond the limit is refused before any list is built.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/length.h"
#include "job/cut_list.h"
#include "job/order.h"
#include "job_fixture.h"

namespace {

class CutListTest : public JobTest {};

TEST_F(CutListTest, IdentifiersFollowTheRowsAndRunOutIntoPiecesWithoutOne)
{
    AddType("T", {}, 300);
    CuttingPlan plan;
    const int type = TypeIndex("T");
    // A (4) and B (2) on 3 bars of 2 pieces: two bars carry A, one carries B. The second
    // item asks for 1 piece but the layout cuts 3: two of them have no identifier.
    plan.AddItem(type, ITEM_TO_BE_CUT{1000, 6, {{"A", 4}, {"B", 2}}});
    plan.AddItem(type, ITEM_TO_BE_CUT{500, 1, {{"C", 1}}});
    plan.AddLayout(type, OPTIMIZED_RESULT{6000, 2510, 3, {2, 1}});
    // The last argument, 5, is the width added after each cut, as the position check below shows.
    const std::vector<CUT_LIST_TYPE> list = BuildCutList(data, plan, StockOfPlan(data, plan), 5);
    ASSERT_EQ(list.size(), 1u);
    std::vector<std::string> identifiers;
    for (const CUT_BAR& bar : list[0].bars) {
        for (const CUT& cut : bar.cuts) {
            identifiers.push_back(cut.identifier);
        }
        EXPECT_EQ(bar.source, BarSource::New);
        EXPECT_EQ(bar.remainderKind, RemainderKind::ToStock);
    }
    // Each bar holds two 1000 pieces and then the 500 piece. Only the first bar's 500 piece gets
    // C, and the 1000 pieces beyond A's 4 take B.
    EXPECT_EQ(identifiers, (std::vector<std::string>{"A", "A", "C", "A", "A", kNoIdentifier, "B", "B", kNoIdentifier}));
    // The third cut's position is 2510: two 1000 pieces with 5 after each, then 500.
    EXPECT_EQ(list[0].bars[0].cuts[2].position, 1000 + 5 + 1000 + 5 + 500);
}

TEST_F(CutListTest, APlanOfBillionsOfBarsIsRefusedBeforeAnythingIsBuilt)
{
    AddType("T", {}, 300);
    CuttingPlan plan;
    plan.AddItem(TypeIndex("T"), ITEM_TO_BE_CUT{1000, 1, {}});
    // Two billion bars push the entry count past the limit.
    plan.AddLayout(TypeIndex("T"), OPTIMIZED_RESULT{6000, 0, 2'000'000'000, {0}});
    EXPECT_EQ(RaisedMessage([&] { BuildCutList(data, plan, StockOfPlan(data, plan), 0); }),
              "The plan has too many bars and pieces for a cut list!");
}

TEST_F(CutListTest, EntriesAreCountedUpToTheLimitWithoutOverflow)
{
    AddType("T", {}, 300);
    const int type = TypeIndex("T");
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t barCount;
        std::vector<std::int32_t> pieces;
        std::int64_t entries;
    };
    // Entries are bars times (pieces per bar + 1), so 3 bars × (2+1+1) gives 12. Negative bar or
    // piece counts count as zero. Results above the limit are held at kMostCutListEntries + 1,
    // even when the product would not fit in 64 bits.
    const Case cases[] = {
        {3, {2, 1}, 3 * 4},
        {-5, {2}, 0},
        {2, {-7, 1}, 2 * 2},
        {1'000'000, {1}, kMostCutListEntries},
        {1'000'000, {2}, kMostCutListEntries + 1},
        // Bars times pieces beyond 64 bits.
        {kMost, {kMost, kMost, kMost, kMost, kMost, kMost}, kMostCutListEntries + 1},
    };
    for (const Case& c : cases) {
        CuttingPlan plan;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            // Lengths of 1000, 999 and so on keep each item distinct.
            plan.AddItem(type, ITEM_TO_BE_CUT{1000.0 - static_cast<double>(i), 1, {}});
        }
        plan.AddLayout(type, OPTIMIZED_RESULT{6000, 0, c.barCount, LayoutPieces(c.pieces)});
        EXPECT_EQ(CountCutListEntries(plan), c.entries) << c.barCount;
    }
}

} // namespace
