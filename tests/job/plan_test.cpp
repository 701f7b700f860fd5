/*
 * Tests the computations made on a whole plan: layout statistics and costs for each type, plan
 * totals, the bars to buy beyond stock, the rows that assign order identifiers to bars, and the
 * CuttingPlan and LayoutPieces containers with their validation. Small helpers build items,
 * layouts and a type priced at 10 per 1000 of length. Each case table names its cases, so a
 * failure reports which case broke.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "job/bars_to_buy.h"
#include "job/identifier_rows.h"
#include "job/plan_statistics.h"
#include "job_fixture.h"

namespace {

ITEM_TO_BE_CUT Item(Length length, int quantity, std::map<std::string, std::int32_t> identifiers = {})
{
    return ITEM_TO_BE_CUT{length, quantity, std::move(identifiers)};
}

// LayoutPieces receives the dense counts, one per item of the type in item order.
OPTIMIZED_RESULT Layout(Length barLength, Length usedLength, int barCount, std::vector<std::int32_t> pieces)
{
    return OPTIMIZED_RESULT{barLength, usedLength, barCount, LayoutPieces(pieces)};
}

// Only the minimum reused length changes between cases; a price of 10 per 1000 keeps the costs
// easy to trace.
TYPE_OF_BAR TypeWithMinimum(Length minReusedLength)
{
    TYPE_OF_BAR type;
    type.minReusedLength = minReusedLength;
    type.price = 10;
    type.priceLength = 1000;
    return type;
}

TEST(LayoutStatistics, Cases)
{
    struct CASE {
        const char* name;
        Length minReused;
        std::vector<ITEM_TO_BE_CUT> items;
        std::vector<OPTIMIZED_RESULT> layouts;
        LayoutStatistics expected;
    };
    // The fields are used, reused, waste, used items and unused items. In the first case, 3 bars
    // each cut 2 x 2900, so used = 17400. Each bar leaves a 100 stub, which counts as reused when
    // it reaches the minimum, plus 5900 - 5800 = 100 of waste, so 300 of each over the 3 bars. 7 -
    // 6 = 1 piece stays uncut. Below the minimum the stub joins the waste, giving 600.
    const CASE cases[] = {
        {"stub reused", 50, {Item(2900, 7)}, {Layout(6000, 5900, 3, {2})}, {17400, 300, 300, 6, 1}},
        {"stub equal to minimum", 100, {Item(2900, 6)}, {Layout(6000, 5900, 3, {2})}, {17400, 300, 300, 6, 0}},
        {"stub below minimum", 101, {Item(2900, 6)}, {Layout(6000, 5900, 3, {2})}, {17400, 0, 600, 6, 0}},
        {"no stub", 50, {Item(3000, 2)}, {Layout(6000, 6000, 1, {2})}, {6000, 0, 0, 2, 0}},
        {"two items two layouts",
         500,
         {Item(2000, 4), Item(1000, 3)},
         {Layout(6000, 5010, 1, {2, 1}), Layout(4000, 3005, 2, {1, 1})},
         {5000 + 6000, 990 + 2 * 995, 10 + 2 * 5, 7, 0}},
        {"nothing cut", 50, {Item(1000, 5)}, {}, {0, 0, 0, 0, 5}},
    };
    for (const CASE& c : cases) {
        const LayoutStatistics s = ComputeLayoutStatistics(TypeWithMinimum(c.minReused), c.items, c.layouts);
        EXPECT_DOUBLE_EQ(s.used, c.expected.used) << c.name;
        EXPECT_DOUBLE_EQ(s.reused, c.expected.reused) << c.name;
        EXPECT_DOUBLE_EQ(s.waste, c.expected.waste) << c.name;
        EXPECT_EQ(s.usedItems, c.expected.usedItems) << c.name;
        EXPECT_EQ(s.unusedItems, c.expected.unusedItems) << c.name;
    }
}

// Counts a broken library may hand back: the piece counts saturate instead of overflowing.
TEST(LayoutStatistics, HugeCountsSaturate)
{
    // Four layouts of the largest bar count each cut the largest count of all three items.
    // usedItems is expected at the largest int32 and unusedItems at the smallest.
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const std::vector<ITEM_TO_BE_CUT> items = {Item(1, most), Item(1, most), Item(1, most)};
    const std::vector<OPTIMIZED_RESULT> layouts(4, Layout(6000, 3, most, {most, most, most}));
    const LayoutStatistics s = ComputeLayoutStatistics(TypeWithMinimum(0), items, layouts);
    EXPECT_EQ(s.usedItems, most);
    EXPECT_EQ(s.unusedItems, std::numeric_limits<std::int32_t>::min());
}

TEST(LayoutStatistics, TypeCostsAndShares)
{
    const LayoutStatistics s{17400, 300, 300, 6, 1};
    // The total length is used + reused + waste = 18000, which costs 18000 x 10 / 1000 = 180. The
    // used 17400 costs 174, and the 300 of waste costs 3.
    const TYPE_COSTS costs = ComputeTypeCosts(TypeWithMinimum(50), s);
    EXPECT_DOUBLE_EQ(costs.totalLength, 18000);
    EXPECT_DOUBLE_EQ(costs.totalCost, 180);
    EXPECT_DOUBLE_EQ(costs.usedCost, 174);
    EXPECT_DOUBLE_EQ(costs.wasteCost, 3);
    EXPECT_DOUBLE_EQ(costs.reusedPercent, 300 * 100.0 / 18000);

    // A price length near zero with empty statistics gives zero for both the cost and the used
    // share.
    TYPE_OF_BAR free = TypeWithMinimum(50);
    free.priceLength = 0.000001;
    const TYPE_COSTS zero = ComputeTypeCosts(free, LayoutStatistics{});
    EXPECT_EQ(zero.totalCost, 0);
    EXPECT_EQ(zero.usedPercent, 0);
}

class PlanTest : public JobTest {};

TEST_F(PlanTest, PlanTotalsStopOnAnInvalidPrice)
{
    AddType("P1");
    CuttingPlan plan;
    plan.AddItem(TypeIndex("P1"), Item(2900, 6));
    plan.AddLayout(TypeIndex("P1"), Layout(6000, 5900, 3, {2}));
    const PLAN_TOTALS totals = ComputePlanTotals(data, plan);
    // P1's default price comes to 12.5 per 1000, applied to the 3 x 6000 of bars consumed.
    EXPECT_DOUBLE_EQ(totals.totalCost, 18000 * 12.5 / 1000);
    EXPECT_DOUBLE_EQ(totals.usedPercent, 17400 * 100.0 / 18000);

    // Type 0 is P1, the only type. A price length of 0.000009 makes the totals raise Stock is
    // invalid.
    TYPE_OF_BAR type = data.GetTypeOfBar(0);
    type.priceLength = 0.000009;
    data.UpdateTypeOfBar(0, type);
    EXPECT_EQ(RaisedMessage([&] { ComputePlanTotals(data, plan); }), "Stock is invalid!");
}

TEST_F(PlanTest, BarsToBuy)
{
    struct CASE {
        const char* name;
        std::vector<BAR> stock;
        std::vector<OPTIMIZED_RESULT> layouts;
        std::vector<BAR> expected;
    };
    // Layouts of one bar length that sit next to each other merge into one need: the two 6000
    // layouts need 3 bars and the 4000 layout needs 1. Stock of that length is subtracted, so the
    // first case buys 3 - 2 = 1. With stock entries of -2 and 10, all three 6000 bars are still
    // bought. Layouts of one length that are not next to each other stay separate, and a type that
    // needs nothing has no entry.
    const std::vector<OPTIMIZED_RESULT> mixed = {Layout(6000, 5000, 2, {1}), Layout(6000, 5000, 1, {1}),
                                                 Layout(4000, 3000, 1, {1})};
    const CASE cases[] = {
        {"partly in stock", {{6000, 2}}, mixed, {{6000, 1}, {4000, 1}}},
        {"enough stock", {{6000, 5}}, mixed, {{4000, 1}}},
        {"negative stock", {{6000, -2}, {6000, 10}}, mixed, {{6000, 3}, {4000, 1}}},
        {"groups not consecutive",
         {},
         {Layout(6000, 5000, 1, {1}), Layout(4000, 3000, 1, {1}), Layout(6000, 5000, 2, {1})},
         {{6000, 1}, {4000, 1}, {6000, 2}}},
        {"all in stock", {{6000, 3}, {4000, 1}}, mixed, {}},
    };
    for (const CASE& c : cases) {
        // Types from earlier cases stay in the data, so each case takes its own code.
        const std::string code = std::string("T") + std::to_string(&c - cases);
        AddType(code, c.stock);
        CuttingPlan plan;
        plan.AddItem(TypeIndex(code), Item(1000, 10));
        for (const OPTIMIZED_RESULT& layout : c.layouts) {
            plan.AddLayout(TypeIndex(code), layout);
        }
        const std::vector<NEEDED_BAR> needed = BarsToBuy(data, plan);
        if (c.expected.empty()) {
            EXPECT_TRUE(needed.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(needed.size(), 1u) << c.name;
        EXPECT_EQ(needed[0].typeIndex, TypeIndex(code));
        ASSERT_EQ(needed[0].bars.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(needed[0].bars[i].length, c.expected[i].length) << c.name;
            EXPECT_EQ(needed[0].bars[i].quantity, c.expected[i].quantity) << c.name;
        }
    }
}

// Writes a row as barCount: followed by each entry as length/identifier x pieces per bar, and ends
// it with R for a reusable stub or W otherwise.
std::string RowsText(const std::vector<IDENTIFIER_ROW>& rows)
{
    std::string text;
    for (const IDENTIFIER_ROW& row : rows) {
        text += std::to_string(row.barCount) + ":";
        for (const IDENTIFIER_ENTRY& entry : row.entries) {
            text += ' ';
            text += std::to_string(static_cast<int>(entry.length)) + "/" + entry.identifier + "x" +
                    std::to_string(entry.piecesPerBar);
        }
        text += row.reusable ? " R;" : " W;";
    }
    return text;
}

TEST(AssignIdentifiers, Cases)
{
    struct CASE {
        const char* name;
        std::vector<ITEM_TO_BE_CUT> items;
        std::vector<OPTIMIZED_RESULT> layouts;
        std::string expected;
    };
    // The minimum is 300. A's 4 pieces at 2 per bar fill 2 whole bars, and B's 2 pieces fill one
    // more. When an identifier ends inside a bar, rows shrink to one bar each, as A1, B3, C2 at 3
    // per bar show. Bars left after every identifier is placed form a row with no entries. Stubs
    // of 4000, 1000 and 3000 are reusable; a zero stub is not.
    const CASE cases[] = {
        {"whole rows per identifier",
         {Item(1000, 6, {{"A", 4}, {"B", 2}})},
         {Layout(6000, 2000, 3, {2})},
         "2: 1000/Ax2 R;1: 1000/Bx2 R;"},
        {"one bar from several identifiers",
         {Item(1000, 6, {{"A", 1}, {"B", 3}, {"C", 2}})},
         {Layout(3000, 3000, 2, {3})},
         "1: 1000/Ax1 1000/Bx2 W;1: 1000/Bx1 1000/Cx2 W;"},
        {"counts shared across layouts and items",
         {Item(2000, 2, {{"-|", 2}}), Item(500, 4, {{"K", 4}})},
         {Layout(6000, 5000, 1, {2, 2}), Layout(4000, 1000, 2, {0, 1})},
         "1: 2000/-|x2 500/Kx2 R;2: 500/Kx1 R;"},
        {"more bars than identifiers ask for",
         {Item(1000, 1, {{"A", 1}})},
         {Layout(1000, 1000, 3, {1})},
         "1: 1000/Ax1 W;2: W;"},
    };
    for (const CASE& c : cases) {
        // AssignIdentifiers uses up the identifier counts in this copy, so a later layout sees
        // only what earlier ones left: K's 4 falls to 2 after the first layout.
        std::vector<ITEM_TO_BE_CUT> working = c.items;
        std::string text;
        for (const OPTIMIZED_RESULT& layout : c.layouts) {
            text += RowsText(AssignIdentifiers(layout, working, TypeWithMinimum(300)));
        }
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(CuttingPlan, SequenceIsInTypeOrderAndBuiltOnce)
{
    CuttingPlan plan;
    plan.AddItem(5, Item(100, 1));
    plan.AddItem(2, Item(200, 1));
    plan.AddLayout(5, Layout(6000, 100, 1, {1}));
    // Items for types 5 and 2 plus a layout for 5 give two records sorted by type index. A second
    // call with no new records returns the same vector.
    const std::vector<TOB_RESULT>& sequence = plan.Sequence();
    ASSERT_EQ(sequence.size(), 2u);
    EXPECT_EQ(sequence[0].typeIndex, 2);
    EXPECT_EQ(sequence[1].layouts.size(), 1u);
    EXPECT_EQ(&plan.Sequence(), &sequence);

    // Records made later take their place in the order; later layouts join their type.
    plan.AddItem(9, Item(300, 1));
    // A negative type index is accepted and sorts first. The layout for type 2 joins the record
    // its item made.
    plan.AddLayout(-1, Layout(6000, 100, 1, {}));
    plan.AddLayout(2, Layout(6000, 200, 1, {1}));
    std::vector<int> order;
    for (const TOB_RESULT& result : plan.Sequence()) {
        order.push_back(result.typeIndex);
    }
    EXPECT_EQ(order, (std::vector<int>{-1, 2, 5, 9}));
    EXPECT_EQ(plan.Sequence()[1].layouts.size(), 1u);
    EXPECT_EQ(plan.Sequence()[1].items.size(), 1u);
}

// A layout keeps the counts that are not zero, in item order, and how many counts there were.
TEST(LayoutPieces, KeepsTheCountsThatAreNotZero)
{
    struct CASE {
        const char* name;
        std::vector<std::int32_t> dense;
        std::vector<PIECE_COUNT> kept;
    };
    std::vector<std::int32_t> manyLengths(50000, 0);
    manyLengths[3] = 2;
    manyLengths[49999] = 1;
    // CountOf answers for every index and returns 0 past the end, while begin and end visit only
    // the kept pairs. 50000 dense counts with two that are not zero keep just two pairs.
    const CASE cases[] = {
        {"no items", {}, {}},
        {"nothing cut", {0, 0, 0}, {}},
        {"every item", {1, 2}, {{0, 1}, {1, 2}}},
        {"zeros around", {0, 4, 0, 0, 3, 0}, {{1, 4}, {4, 3}}},
        {"negative kept for the check", {0, -1}, {{1, -1}}},
        {"two of fifty thousand", manyLengths, {{3, 2}, {49999, 1}}},
    };
    for (const CASE& c : cases) {
        const LayoutPieces pieces(c.dense);
        EXPECT_EQ(std::vector<PIECE_COUNT>(pieces.begin(), pieces.end()), c.kept) << c.name;
        EXPECT_EQ(pieces.ItemCount(), c.dense.size()) << c.name;
        EXPECT_EQ(pieces.Dense(), c.dense) << c.name;
        for (std::size_t k = 0; k < c.dense.size(); ++k) {
            ASSERT_EQ(pieces.CountOf(k), c.dense[k]) << c.name << " item " << k;
        }
        EXPECT_EQ(pieces.CountOf(c.dense.size()), 0) << c.name << ": past the items";
    }
    EXPECT_EQ(LayoutPieces({0, 4, 0}), LayoutPieces(std::vector<std::int32_t>{0, 4, 0}));
    EXPECT_NE(LayoutPieces({0, 4, 0}), LayoutPieces({0, 4})) << "the trailing zero still counts";
}

TEST(CuttingPlan, ValidateRejectsBrokenPlans)
{
    struct CASE {
        const char* name;
        int typeIndex;
        ITEM_TO_BE_CUT item;
        OPTIMIZED_RESULT layout;
        bool valid;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Validate is given 2 types, so index 3 is unknown. A layout's pieces must match the number of
    // items. Negative bar counts, pieces, quantities or identifier counts are refused, and so is a
    // NaN length. An empty raised message means the plan passed.
    const CASE cases[] = {
        {"sound", 0, Item(100, 1, {{"A", 1}}), Layout(6000, 100, 1, {1}), true},
        {"pieces too short", 0, Item(100, 1), Layout(6000, 100, 1, {}), false},
        {"pieces too long", 0, Item(100, 1), Layout(6000, 100, 1, {1, 1}), false},
        {"negative bar count", 0, Item(100, 1), Layout(6000, 100, -1, {1}), false},
        {"negative pieces", 0, Item(100, 1), Layout(6000, 100, 1, {-1}), false},
        {"negative quantity", 0, Item(100, -1), Layout(6000, 100, 1, {1}), false},
        {"negative identifier count", 0, Item(100, 1, {{"A", -1}}), Layout(6000, 100, 1, {1}), false},
        {"not a number", 0, Item(nan, 1), Layout(6000, 100, 1, {1}), false},
        {"unknown type", 3, Item(100, 1), Layout(6000, 100, 1, {1}), false},
    };
    for (const CASE& c : cases) {
        CuttingPlan plan;
        plan.AddItem(c.typeIndex, c.item);
        plan.AddLayout(c.typeIndex, c.layout);
        const std::string message = RaisedMessage([&] { plan.Validate(2); });
        EXPECT_EQ(message.empty(), c.valid) << c.name << ": " << message;
    }
}

} // namespace
