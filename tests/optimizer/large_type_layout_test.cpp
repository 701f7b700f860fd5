/*
 * Tests LayOutLargeProblem, the layout used for types too large for the dense searches. Small
 * problems with a known result are converted to dense plans, checked with IsValidPlan, and
 * measured for bars, uncut pieces and number of layouts; the kind indexes must not rise along the
 * plan. A stop flag that is already set must yield no plan. A large job run through
 * COptimizerEngine with a 200 ms limit must still come back complete, valid and with no piece left
 * uncut.
 */
#include "fake_optimizer.h"
#include "large_type_layout.h"
#include "optimizer_engine.h"
#include "plan_validator.h"
#include "test_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>

namespace kalomax::test {
namespace {

using namespace std::chrono_literals;
using namespace optimizer;

// bars is the expected bar count, uncut the expected number of pieces left uncut, and layouts the
// expected number of entries in the sparse plan.
struct SequentialCase {
    const char* name;
    CuttingProblem problem;
    int64_t bars;
    int64_t uncut;
    size_t layouts;
};

// Puts a stock kind at index 0 of kinds, with both counts set to quantity.
CuttingProblem WithStub(CuttingProblem problem, double length, int64_t quantity)
{
    problem.kinds.insert(problem.kinds.begin(), BarKind{length, quantity, quantity});
    return problem;
}

// Small problems whose sequential plan is known.
TEST(LargeTypeLayout, SequentialPlans)
{
    // Example for the third case: 600+400, then 600+300 twice, gives 3 bars in 2 layouts. In the
    // stub cases, 1200 fits only the 1500 stub, and 1200+3×100 fills it exactly. With two pieces
    // of 1200 and only one stub, one piece stays uncut.
    const SequentialCase cases[] = {
        {"pairs that fill their bars: one layout cut twice", OneLength(1000, {{600, 2}, {400, 2}}), 2, 0, 1},
        {"a saw cut between two pieces only", OneLength(1000, {{495, 2}}, 10), 1, 0, 1},
        {"pieces asked for different numbers of times", OneLength(1000, {{600, 3}, {400, 1}, {300, 2}}), 3, 0, 2},
        {"a piece longer than the new bars goes on the stub", WithStub(OneLength(1000, {{1200, 1}, {100, 3}}), 1500, 1),
         1, 0, 1},
        {"a piece no bar left can hold stays uncut", WithStub(OneLength(1000, {{1200, 2}}), 1500, 1), 1, 1, 1},
    };
    const std::atomic<bool> stop{false};
    // The deadline has already passed when the control is built, yet every case expects a plan, so
    // these results must not depend on time left.
    const SearchControl control(stop, SearchClock::now());
    for (const SequentialCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SparsePlan> plan = LayOutLargeProblem(c.problem, control);
        ASSERT_TRUE(plan);
        Plan dense;
        // DensePieces expands each sparse layout into one count per item, so that the dense
        // validator can check it.
        for (const SparseLayout& layout : *plan)
            dense.push_back(Layout{layout.kind, DensePieces(c.problem, layout), layout.barCount});
        EXPECT_TRUE(IsValidPlan(c.problem, dense));
        const SparsePlanFigures figures = MeasureSparsePlan(c.problem, *plan);
        EXPECT_EQ(figures.bars, c.bars);
        EXPECT_EQ(figures.uncutPieces, c.uncut);
        EXPECT_EQ(plan->size(), c.layouts);
        for (size_t l = 1; l < plan->size(); ++l)
            EXPECT_GE((*plan)[l - 1].kind, (*plan)[l].kind) << "longest bar first";
    }
}

TEST(LargeTypeLayout, StopEndsIt)
{
    // The stop is already set and the limit is an hour away, so an empty result here can only come
    // from the stop.
    const std::atomic<bool> stop{true};
    const SearchControl control(stop, SearchClock::now() + 1h);
    std::vector<std::pair<double, int64_t>> pieces;
    // 3000 distinct lengths, running from 3000 down to 1500.5.
    for (int i = 0; i < 3000; ++i)
        pieces.push_back({3000.0 - i * 0.5, 1});
    EXPECT_FALSE(LayOutLargeProblem(OneLength(6000, pieces), control));
}

// A type of 2,500 lengths and about 50,000 pieces with stubs, under a short
// limit: too large for the searches over dense layouts, which took seconds
// past the limit and memory in proportion to layouts times lengths (how long
// it takes is bench/large's to measure).
TEST(LargeTypeLayout, LargeJobUnderAShortLimitGetsACompletePlan)
{
    FakeOptimizer job;
    job.reuseStubs = 1;
    job.types[0].defaultLength = 6000;
    std::mt19937 random(11);
    // 20 stock lengths from 600 to 5540 in steps of 260, each with 1 to 30 bars.
    for (int s = 0; s < 20; ++s)
        job.types[0].stock.push_back({600.0 + 260.0 * s, 1 + static_cast<int32_t>(random() % 30)});
    // Lengths run from 5999.5 down to 501.7, with 10 to 30 pieces each, spread over nine
    // identifiers.
    for (int item = 0; item < 2500; ++item)
        AddOrder(job, 0, 5999.5 - 2.2 * item, 10 + static_cast<int32_t>(random() % 21), "ID" + std::to_string(item % 9));
    COptimizerEngine engine;
    engine.SetTimeLimit(200ms);
    ASSERT_EQ(engine.Run(job, 3), KX_OPTIMIZER_DONE);
    EXPECT_EQ(Faults(ValidatePlan(job, 3)), "");
    EXPECT_EQ(Figures(job, 0, 3).uncutPieces, 0);
    ASSERT_EQ(engine.LastResults().size(), 1u);
    // The bar count the engine reports must match the one measured from the recorded plan.
    EXPECT_EQ(engine.LastResults()[0].bars, Figures(job, 0, 3).bars);
}

} // namespace
} // namespace kalomax::test
