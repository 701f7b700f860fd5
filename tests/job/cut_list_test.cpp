#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/length.h"
#include "job/cut_list.h"
#include "job/inventory_update.h"
#include "job/order.h"
#include "job_fixture.h"

namespace {

class CutListTest : public JobTest {};

// A plan for `types` types whose layouts carry random pieces of random items; the used
// length holds one saw cut after each piece, or after each piece but the last.
CuttingPlan RandomPlan(std::mt19937& random, const std::vector<int>& types, Length saw)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    CuttingPlan plan;
    for (const int typeIndex : types) {
        const int itemCount = pick(1, 4);
        std::vector<Length> lengths;
        for (int k = 0; k < itemCount; ++k) {
            lengths.push_back(100 + 50 * k + pick(0, 40) * 12.25);
            std::map<std::string, std::int32_t> identifiers;
            for (int i = pick(0, 3); i > 0; --i) {
                identifiers["P" + std::to_string(pick(1, 5))] += pick(1, 6);
            }
            identifiers[kNoIdentifier] += pick(0, 2);
            int quantity = 0;
            for (const auto& [identifier, count] : identifiers) {
                quantity += count;
            }
            plan.AddItem(typeIndex, ITEM_TO_BE_CUT{lengths.back(), quantity, identifiers});
        }
        const Length barLengths[] = {6000, 4500.5, 2500};
        for (int l = pick(1, 4); l > 0; --l) {
            OPTIMIZED_RESULT layout;
            layout.barLength = barLengths[pick(0, 2)];
            layout.barCount = pick(1, 4);
            int pieces = 0;
            do {
                layout.pieces.clear();
                layout.usedLength = 0;
                pieces = 0;
                for (int k = 0; k < itemCount; ++k) {
                    layout.pieces.push_back(pick(0, 3));
                    layout.usedLength += layout.pieces.back() * lengths[static_cast<std::size_t>(k)];
                    pieces += layout.pieces.back();
                }
            } while (pieces == 0 || layout.usedLength + pieces * saw > layout.barLength);
            layout.usedLength += (pick(0, 1) == 0 ? pieces : pieces - 1) * saw;
            plan.AddLayout(typeIndex, layout);
        }
    }
    return plan;
}

TEST_F(CutListTest, PositionsRemaindersAndSourcesFollowThePlanAndTheInventoryUpdate)
{
    std::mt19937 random(20261211);
    std::map<RemainderKind, int> kinds;
    std::map<BarSource, int> sources;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Length saw = round % 4 == 0 ? 0 : 3.2;
        std::vector<int> types;
        for (int t = 0; t < 2; ++t) {
            const std::string code = "R" + std::to_string(round) + "T" + std::to_string(t);
            AddType(code, {{2500, 1}, {6000, round % 3}, {6000, round % 5 - 1}}, 1500.5 * t + 400);
            types.push_back(TypeIndex(code));
        }
        const CuttingPlan plan = RandomPlan(random, types, saw);
        const PLAN_STOCK before = StockOfPlan(data, plan);
        const std::vector<CUT_LIST_TYPE> list = BuildCutList(data, plan, before, saw);
        UpdateInventory(data, plan);

        ASSERT_EQ(list.size(), plan.Sequence().size());
        for (std::size_t t = 0; t < list.size(); ++t) {
            const TOB_RESULT& result = plan.Sequence()[t];
            const CUT_LIST_TYPE& type = list[t];
            EXPECT_EQ(type.typeIndex, result.typeIndex);
            // The stock the update leaves, worked out from the cut list alone.
            std::map<Length, long long> expected;
            std::map<Length, long long> available;
            for (const BAR& bar : before.at(result.typeIndex)) {
                expected[bar.length] = bar.quantity;
                available[bar.length] = bar.quantity;
            }
            std::size_t next = 0;
            for (const OPTIMIZED_RESULT& layout : result.layouts) {
                std::map<Length, int> piecesPerBar;
                int cutsPerBar = 0;
                for (std::size_t k = 0; k < result.items.size(); ++k) {
                    if (layout.pieces[k] > 0) {
                        piecesPerBar[result.items[k].length] += layout.pieces[k];
                    }
                    cutsPerBar += layout.pieces[k];
                }
                for (int b = 0; b < layout.barCount; ++b, ++next) {
                    ASSERT_LT(next, type.bars.size());
                    const CUT_BAR& bar = type.bars[next];
                    EXPECT_EQ(bar.number, static_cast<int>(next) + 1);
                    EXPECT_EQ(bar.length, layout.barLength);
                    EXPECT_EQ(bar.source, available[bar.length]-- > 0 ? BarSource::Stock : BarSource::New);
                    EXPECT_EQ(bar.remainder, layout.barLength - layout.usedLength);
                    ASSERT_EQ(static_cast<int>(bar.cuts.size()), cutsPerBar);
                    Length position = 0;
                    std::map<Length, int> cut;
                    for (std::size_t c = 0; c < bar.cuts.size(); ++c) {
                        position += (c == 0 ? 0 : saw) + bar.cuts[c].length;
                        EXPECT_EQ(bar.cuts[c].number, static_cast<int>(c) + 1);
                        EXPECT_NEAR(bar.cuts[c].position, position, 1e-9);
                        ++cut[bar.cuts[c].length];
                    }
                    EXPECT_EQ(cut, piecesPerBar);
                    // The last cut and the saw cuts leave at least the remainder of the bar.
                    EXPECT_LE(position + bar.remainder, layout.barLength + 1e-9);
                    ++kinds[bar.remainderKind];
                    ++sources[bar.source];
                    --expected[bar.length];
                    if (bar.remainderKind == RemainderKind::ToStock) {
                        ++expected[bar.remainder];
                    }
                }
            }
            EXPECT_EQ(next, type.bars.size());
            std::map<Length, long long> updated;
            std::vector<BAR> stock;
            data.ReadBarStock(result.typeIndex, stock);
            for (const BAR& bar : stock) {
                updated[bar.length] = bar.quantity;
            }
            // The stock file holds lengths as text with 4 decimals.
            std::map<Length, long long> stored;
            for (const auto& [length, quantity] : expected) {
                if (quantity != 0) {
                    stored[TextToNumber(NumberToText(length, 4))] += quantity;
                }
            }
            EXPECT_EQ(updated, stored);
        }
    }
    // The rounds meet both kinds of remainder and both sources.
    EXPECT_GT(kinds[RemainderKind::ToStock], 20);
    EXPECT_GT(kinds[RemainderKind::Waste], 20);
    EXPECT_GT(sources[BarSource::Stock], 20);
    EXPECT_GT(sources[BarSource::New], 20);
}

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
    EXPECT_EQ(identifiers, (std::vector<std::string>{"A", "A", "C", "A", "A", kNoIdentifier, "B", "B", kNoIdentifier}));
    EXPECT_EQ(list[0].bars[0].cuts[2].position, 1000 + 5 + 1000 + 5 + 500);
}

TEST_F(CutListTest, APlanOfBillionsOfBarsIsRefusedBeforeAnythingIsBuilt)
{
    AddType("T", {}, 300);
    CuttingPlan plan;
    plan.AddItem(TypeIndex("T"), ITEM_TO_BE_CUT{1000, 1, {}});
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
            plan.AddItem(type, ITEM_TO_BE_CUT{1000.0 - static_cast<double>(i), 1, {}});
        }
        plan.AddLayout(type, OPTIMIZED_RESULT{6000, 0, c.barCount, c.pieces});
        EXPECT_EQ(CountCutListEntries(plan), c.entries) << c.barCount;
    }
}

} // namespace
