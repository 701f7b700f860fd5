// The cut list of random plans with saw cuts, from the plan to its CSV: bars, positions and
// remainders against the plan, and the stock the inventory update leaves.
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/csv.h"
#include "core/length.h"
#include "job/cut_list.h"
#include "job/inventory_update.h"
#include "job/order.h"
#include "job_fixture.h"
#include "report/cut_list_csv.h"

namespace {

class CutListPlanTest : public JobTest {};

// A plan for `types` types whose layouts carry random pieces of random items; the used
// length holds one saw cut after each piece, or after each piece but the last.
CuttingPlan RandomPlan(std::mt19937& random, const std::vector<int>& types, Length saw)
{
    // A random integer from low to high inclusive.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    CuttingPlan plan;
    for (const int typeIndex : types) {
        const int itemCount = pick(1, 4);
        std::vector<Length> lengths;
        for (int k = 0; k < itemCount; ++k) {
            // A step of 12.25 gives lengths that are not whole millimetres; item k is at least 100
            // + 50k long.
            lengths.push_back(100 + 50 * k + pick(0, 40) * 12.25);
            std::map<std::string, std::int32_t> identifiers;
            for (int i = pick(0, 3); i > 0; --i) {
                std::string identifier = "P"; // appended: GCC 12 warns falsely on "P" + a temporary
                identifier += std::to_string(pick(1, 5));
                identifiers[identifier] += pick(1, 6);
            }
            // Up to two pieces without an identifier; an item may end up with a quantity of 0.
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
            // Draws again until the layout has at least one piece and still fits with a saw cut
            // after every piece.
            do {
                layout.pieces = {};
                layout.usedLength = 0;
                pieces = 0;
                for (int k = 0; k < itemCount; ++k) {
                    const int count = pick(0, 3);
                    layout.pieces.Append(count);
                    layout.usedLength += count * lengths[static_cast<std::size_t>(k)];
                    pieces += count;
                }
            } while (pieces == 0 || layout.usedLength + pieces * saw > layout.barLength);
            // The used length then gets a saw cut either after every piece or after all but the
            // last, at random.
            layout.usedLength += (pick(0, 1) == 0 ? pieces : pieces - 1) * saw;
            plan.AddLayout(typeIndex, layout);
        }
    }
    return plan;
}

TEST_F(CutListPlanTest, PositionsRemaindersAndSourcesFollowThePlanAndTheInventoryUpdate)
{
    // A fixed seed makes every round repeatable.
    std::mt19937 random(20261211);
    std::map<RemainderKind, int> kinds;
    std::map<BarSource, int> sources;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every fourth round has no saw cut.
        const Length saw = round % 4 == 0 ? 0 : 3.2;
        std::vector<int> types;
        for (int t = 0; t < 2; ++t) {
            std::string code = "R";
            code += std::to_string(round) + "T" + std::to_string(t);
            // The stock quantities change with the round, and the second 6000 entry is -1 whenever
            // round % 5 == 0.
            AddType(code, {{2500, 1}, {6000, round % 3}, {6000, round % 5 - 1}}, 1500.5 * t + 400);
            types.push_back(TypeIndex(code));
        }
        const CuttingPlan plan = RandomPlan(random, types, saw);
        // The stock is read before UpdateInventory changes data, since the cut list is built from
        // it.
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
            // next walks the bars of the cut list across all layouts, in order.
            std::size_t next = 0;
            for (const OPTIMIZED_RESULT& layout : result.layouts) {
                std::map<Length, int> piecesPerBar;
                int cutsPerBar = 0;
                for (std::size_t k = 0; k < result.items.size(); ++k) {
                    // Only counts above zero are entered, so the map compares equal to the counted
                    // cuts.
                    if (layout.pieces.CountOf(k) > 0) {
                        piecesPerBar[result.items[k].length] += layout.pieces.CountOf(k);
                    }
                    cutsPerBar += layout.pieces.CountOf(k);
                }
                for (int b = 0; b < layout.barCount; ++b, ++next) {
                    ASSERT_LT(next, type.bars.size());
                    const CUT_BAR& bar = type.bars[next];
                    EXPECT_EQ(bar.number, static_cast<int>(next) + 1);
                    EXPECT_EQ(bar.length, layout.barLength);
                    // Bars of a length come from stock while any are left, then new: with one 2500
                    // in stock and a layout of three 2500 bars, the first is from stock and the
                    // other two are new.
                    EXPECT_EQ(bar.source, available[bar.length]-- > 0 ? BarSource::Stock : BarSource::New);
                    // The remainder includes any saw cut after the last piece that the used length
                    // holds.
                    EXPECT_EQ(bar.remainder, layout.barLength - layout.usedLength);
                    ASSERT_EQ(static_cast<int>(bar.cuts.size()), cutsPerBar);
                    Length position = 0;
                    std::map<Length, int> cut;
                    for (std::size_t c = 0; c < bar.cuts.size(); ++c) {
                        // Each cut's position is where it ends, with one saw cut before every cut
                        // but the first.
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
            // Zero counts are dropped and lengths go through 4-decimal text, so two lengths that
            // round to the same text add up to one entry.
            for (const auto& [length, quantity] : expected) {
                if (quantity != 0) {
                    stored[TextToNumber(NumberToText(length, 4))] += quantity;
                }
            }
            EXPECT_EQ(updated, stored);
        }
        // The CSV says the same, row by row: one row per cut of every bar, in millimetres.
        const CSV_TABLE csv = ParseCsv(WriteCutListCsv("Job", list));
        // Row 0 is the header.
        std::size_t row = 1;
        for (const CUT_LIST_TYPE& type : list) {
            for (const CUT_BAR& bar : type.bars) {
                for (const CUT& cut : bar.cuts) {
                    ASSERT_LT(row, csv.rows.size());
                    const std::vector<std::string>& fields = csv.rows[row++];
                    EXPECT_EQ(fields[1], type.type.profileCode);
                    EXPECT_EQ(fields[4], std::to_string(bar.number));
                    EXPECT_EQ(fields[5], NumberToText(bar.length, 4));
                    EXPECT_EQ(fields[6], bar.source == BarSource::Stock ? "stock" : "new");
                    EXPECT_EQ(fields[7], std::to_string(cut.number));
                    EXPECT_EQ(fields[8], NumberToText(cut.length, 4));
                    EXPECT_EQ(fields[10], NumberToText(cut.position, 4));
                    EXPECT_EQ(fields[11], NumberToText(bar.remainder, 4));
                    EXPECT_EQ(fields[12], bar.remainderKind == RemainderKind::ToStock ? "stock" : "waste");
                }
            }
        }
        // There are no rows beyond the cuts, so bars without cuts are absent from these plans.
        EXPECT_EQ(row, csv.rows.size());
    }
    // The rounds meet both kinds of remainder and both sources.
    EXPECT_GT(kinds[RemainderKind::ToStock], 20);
    EXPECT_GT(kinds[RemainderKind::Waste], 20);
    EXPECT_GT(sources[BarSource::Stock], 20);
    EXPECT_GT(sources[BarSource::New], 20);
}

} // namespace
