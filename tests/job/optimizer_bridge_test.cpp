/*
 * Tests the bridge between the job data and an optimizer library. COptimizer snapshots the sorted
 * orders and the stock of the types they use, and answers the library's read calls from that
 * snapshot. COptimizationRun loads a library, starts it with a mode and two callbacks, and hands
 * back the plan, the progress positions and the lower bounds. The scripted library chooses its
 * behaviour from the mode, which it receives as the saw thickness. Runs on the demo library are
 * checked against the orders and bounds rather than against exact layouts.
 */
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "job/optimization_run.h"
#include "job/optimizer_bridge.h"
#include "job/plan_bound.h"
#include "job_fixture.h"

namespace {

// Records every setter call as a tag and its value, so a test checks both the values and the order
// ReadOrder sends them in. Lengths are cut to whole numbers.
struct ORDER_RECORDER : IOrderTarget {
    std::vector<std::string> calls;
    void KX_OPTIMIZER_CALL SetProfileCode(const char* t) override { calls.push_back(std::string("P=") + t); }
    void KX_OPTIMIZER_CALL SetMaterial(const char* t) override { calls.push_back(std::string("M=") + t); }
    void KX_OPTIMIZER_CALL SetColor(const char* t) override { calls.push_back(std::string("C=") + t); }
    void KX_OPTIMIZER_CALL SetIdentifier(const char* t) override { calls.push_back(std::string("I=") + t); }
    void KX_OPTIMIZER_CALL SetLength(double v) override { calls.push_back("L=" + std::to_string(int(v))); }
    void KX_OPTIMIZER_CALL SetQuantity(int32_t v) override { calls.push_back("Q=" + std::to_string(v)); }
    void KX_OPTIMIZER_CALL SetTypeIndex(int32_t v) override { calls.push_back("T=" + std::to_string(v)); }
};

class BridgeTest : public JobTest {
protected:
    // Adds one order through MakeOrder. The defaults give identifier A, material AL and color
    // WHITE, which the expected call list in the snapshot test relies on.
    void Add(const std::string& code, Length length, int quantity, const std::string& id = "A",
             const std::string& material = "AL", const std::string& color = "WHITE")
    {
        ORDER order = MakeOrder(code, length, quantity, id, material, color);
        data.AddOrder(order);
    }
};

TEST(OrderLess, KeysInOrder)
{
    struct CASE {
        ORDER a;
        ORDER b;
        bool less;
    };
    // Read together, the cases compare the profile code before the length, put the longer length
    // first, compare the color before the identifier and the quantity last. Codes and identifiers
    // that differ only in letter case compare equal, as the P1/p1 and a/A pairs show. Equal orders
    // are not less.
    const CASE cases[] = {
        {MakeOrder("P1", 2000, 1), MakeOrder("p1", 3000, 1, "A1", "al", "white"), false}, // longer first
        {MakeOrder("p1", 3000, 1, "A1", "al", "white"), MakeOrder("P1", 2000, 1), true},
        {MakeOrder("P1", 100, 1), MakeOrder("P2", 900, 1), true},
        {MakeOrder("P1", 100, 1, "A1", "AL", "BLACK"), MakeOrder("P1", 100, 1), true},
        {MakeOrder("P1", 100, 1, "b"), MakeOrder("P1", 100, 1, "A"), false},
        {MakeOrder("P1", 100, 1, "a"), MakeOrder("P1", 100, 2, "A"), true},
        {MakeOrder("P1", 100, 1), MakeOrder("P1", 100, 1), false},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(OrderLess(c.a, c.b), c.less) << c.a.profileCode << c.a.length << " " << c.b.profileCode;
    }
}

TEST_F(BridgeTest, SnapshotTakesSortedOrdersAndEachStockOnce)
{
    // The orders are added out of order; the snapshot must return P1 3000 first, then P1 2000,
    // then P2 500.
    AddType("P1", {{6000, 2}, {3000, 1}});
    AddType("P2", {{4000, 9}});
    Add("P2", 500, 1);
    Add("P1", 2000, 2, "B");
    Add("P1", 3000, 1, "A");
    AddType("P0"); // the bar database is sorted: indexes move after the orders were taken
    // The snapshot is taken here, after P0 is inserted, so the type index sent with each order is
    // the one P1 holds now.
    COptimizer optimizer(data);
    ASSERT_EQ(optimizer.OrderCount(), 3);
    ORDER_RECORDER first;
    optimizer.ReadOrder(0, &first);
    const int p1 = TypeIndex("P1");
    EXPECT_EQ(first.calls, (std::vector<std::string>{"P=P1", "M=AL", "C=WHITE", "I=A", "L=3000", "Q=1",
                                                     "T=" + std::to_string(p1)}));
    // P1's stock entries come back in the order they were added, so entry 1 is the 3000 x 1 bar.
    // The default length, the minimum reused length 300 and the maximum waste 50 come from
    // AddType's defaults.
    EXPECT_EQ(optimizer.StockBarCount(p1), 2);
    double length = 0;
    int32_t quantity = 0;
    optimizer.ReadStockBar(p1, 1, &length, &quantity);
    EXPECT_EQ(length, 3000);
    EXPECT_EQ(quantity, 1);
    EXPECT_EQ(optimizer.DefaultLength(p1), 6000);
    EXPECT_EQ(optimizer.MinReusedLength(p1), 300);
    EXPECT_EQ(optimizer.MaxWasteLength(p1), 50);
    EXPECT_EQ(optimizer.ReuseStubs(), 0);
    optimizer.SetReuseStubs(true);
    EXPECT_EQ(optimizer.ReuseStubs(), 1);

    // What no order uses, or what lies beyond the counts, reads as zeros.
    const int p0 = TypeIndex("P0");
    EXPECT_EQ(optimizer.StockBarCount(p0), 0);
    EXPECT_EQ(optimizer.DefaultLength(p0), 0);
    optimizer.ReadStockBar(p1, 2, &length, &quantity);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(quantity, 0);
    EXPECT_EQ(optimizer.MinReusedLength(99), 0);
    ORDER_RECORDER none;
    optimizer.ReadOrder(3, &none);
    EXPECT_TRUE(none.calls.empty());
}

TEST_F(BridgeTest, OrdersOfRemovedTypesAreLeftOut)
{
    AddType("P1");
    Add("P1", 100, 1);
    data.RemoveTypeOfBar(TypeIndex("P1"));
    // The order's type is removed after the order was added, so the snapshot leaves the order out
    // and the count is zero.
    EXPECT_EQ(COptimizer(data).OrderCount(), 0);
}

TEST(ProgressPosition, Scale)
{
    struct CASE {
        long long count;
        long long total;
        int position;
    };
    // Positions run from 0 to 2000. For example 10 of 40 gives 10 * 2000 / 40 = 500, and 1 of 3
    // truncates to 666. A count past the total clamps to 2000, and a negative count or a zero
    // total gives 0. The last case passes values beyond the int range and still gets 1000.
    const CASE cases[] = {{10, 40, 500}, {0, 40, 0},  {40, 40, 2000}, {41, 40, 2000}, {-5, 40, 0},
                          {7, 0, 0},     {1, 3, 666}, {2147483647LL * 1000, 2147483647LL * 2000, 1000}};
    for (const CASE& c : cases) {
        EXPECT_EQ(ProgressPosition(c.count, c.total), c.position) << c.count << "/" << c.total;
    }
}

class RunTest : public BridgeTest {
protected:
    // Filled by the progress callback and read only after Wait returns; the finish callback sets
    // the count and the flag below.
    std::vector<int> positions;
    std::atomic<int> finishedCalls{0};
    std::atomic<bool> stoppedFlag{false};

    // Starts a run with both callbacks and blocks until it ends. With the scripted library, mode 0
    // plans each order, 1 returns a layout with no pieces, 2 waits for Stop, and 4 runs out of
    // memory while the layout is stored.
    void StartAndWait(COptimizationRun& run, double mode)
    {
        run.Start(
            mode, [this](int position) { positions.push_back(position); },
            [this](bool stopped) {
                stoppedFlag = stopped;
                ++finishedCalls;
            });
        run.Wait();
    }
};

TEST_F(RunTest, RunHandsBackThePlan)
{
    AddType("P1");
    AddType("P2");
    Add("P1", 2500, 30, "A");
    // This order has an empty identifier, which the plan stores under the key -|.
    Add("P2", 1000, 10, "");
    COptimizationRun run(data, true, SCRIPTED_OPTIMIZER_LIBRARY);
    EXPECT_EQ(run.OrderCount(), 2);
    StartAndWait(run, 0);
    EXPECT_TRUE(run.IsFinished());
    EXPECT_FALSE(run.WasStopped());
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(positions, (std::vector<int>{500, 2000})); // 10 of 40 pieces, then the end
    const std::vector<TOB_RESULT>& plan = run.Plan().Sequence();
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].typeIndex, TypeIndex("P1"));
    ASSERT_EQ(plan[1].items.size(), 1u);
    EXPECT_EQ(plan[1].items[0].identifiers.at("-|"), 10); // the second count of a repeated identifier
    // The scripted library lays each order on bars of the type's default length, 6000, with one
    // piece per bar.
    EXPECT_EQ(plan[1].layouts[0].barLength, 6000);
    EXPECT_EQ(plan[1].layouts[0].pieces.Dense(), std::vector<int32_t>{1});
    // The scripted library gives bounds for type index 0 only and -1 for every other type; -1
    // arrives here as no value.
    EXPECT_EQ(run.LowerBound(TypeIndex("P1")), 30);
    EXPECT_EQ(run.LowerBound(TypeIndex("P2")), std::nullopt);
    EXPECT_EQ(run.LowerBoundLength(TypeIndex("P1")), 179500.5);
    EXPECT_EQ(run.LowerBoundLength(TypeIndex("P2")), std::nullopt);
}

// The bound in consumed length is optional: a library without it plans as before.
TEST_F(RunTest, LibraryWithoutTheLengthBoundStillPlans)
{
    AddType("P1");
    Add("P1", 2500, 30, "A");
    COptimizationRun run(data, true, LENGTHLESS_OPTIMIZER_LIBRARY);
    StartAndWait(run, 0);
    ASSERT_EQ(run.Plan().Sequence().size(), 1u);
    EXPECT_EQ(run.LowerBound(TypeIndex("P1")), 30);
    EXPECT_EQ(run.LowerBoundLength(TypeIndex("P1")), std::nullopt);
}

TEST_F(RunTest, BrokenPlanIsRejected)
{
    AddType("P1");
    Add("P1", 2500, 3);
    COptimizationRun run(data, false, SCRIPTED_OPTIMIZER_LIBRARY);
    // Mode 1 gives a layout with no piece counts for one item, which validation rejects as too
    // short. The finish callback still runs once, and the error is raised only when Plan is
    // called.
    StartAndWait(run, 1);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(RaisedMessage([&] { run.Plan(); }), "The optimizer returned an invalid cutting plan!");
}

// Out of memory while the plan is stored: said as such, not as a fault of the optimizer.
TEST_F(RunTest, PlanTooLargeForTheMemoryIsNamed)
{
    AddType("P1");
    Add("P1", 2500, 3);
    COptimizationRun run(data, false, SCRIPTED_OPTIMIZER_LIBRARY);
    // In mode 4 the layout's ItemCount throws std::bad_alloc while the plan is being stored.
    StartAndWait(run, 4);
    EXPECT_EQ(RaisedMessage([&] { run.Plan(); }), "The cutting plan is too large for the memory available!");
}

TEST_F(RunTest, StopEndsARunningOptimization)
{
    AddType("P1");
    Add("P1", 2500, 3);
    COptimizationRun run(data, false, SCRIPTED_OPTIMIZER_LIBRARY);
    // Mode 2 spins until the library's stop flag is set, and a null progress callback is accepted.
    // The short sleep lets the run get under way before the checks.
    run.Start(2, nullptr, [this](bool stopped) { stoppedFlag = stopped; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(run.IsFinished());
    run.Stop();
    run.Stop(); // a second press changes nothing
    run.Wait();
    EXPECT_TRUE(run.IsFinished());
    EXPECT_TRUE(run.WasStopped());
    EXPECT_TRUE(stoppedFlag);
}

TEST_F(RunTest, DestroyingARunningRunStopsIt)
{
    AddType("P1");
    Add("P1", 2500, 3);
    COptimizationRun run(data, false, SCRIPTED_OPTIMIZER_LIBRARY);
    run.Start(2, nullptr, nullptr);
} // the destructor stops the library and waits

TEST_F(RunTest, MissingOrIncompleteLibraryCannotOptimize)
{
    // Both a demo.so path in the fixture's folder and the incomplete library fail in the
    // constructor with the same message.
    for (const std::string& path : {folder.File("demo.so"), std::string(INCOMPLETE_OPTIMIZER_LIBRARY)}) {
        EXPECT_EQ(RaisedMessage([&] { COptimizationRun run(data, false, path); }), "Cannot optimize!") << path;
    }
}

TEST_F(RunTest, RealLibraryPlansAValidJob)
{
    AddType("P1", {{6000, 2}});
    Add("P1", 2500, 5, "A");
    Add("P1", 1200, 4, "B");
    COptimizationRun run(data, true, DEMO_OPTIMIZER_LIBRARY);
    StartAndWait(run, 3);
    ASSERT_EQ(run.Plan().Sequence().size(), 1u);
    const TOB_RESULT& result = run.Plan().Sequence()[0];
    int cut = 0;
    for (const OPTIMIZED_RESULT& layout : result.layouts) {
        for (std::size_t k = 0; k < result.items.size(); ++k) {
            // Each piece counts once for every bar its layout cuts, so the total must equal the 5
            // + 4 = 9 pieces ordered.
            cut += layout.pieces.CountOf(k) * layout.barCount;
        }
    }
    EXPECT_EQ(cut, 9);
    EXPECT_EQ(positions.back(), 2000);
    int bars = 0;
    for (const OPTIMIZED_RESULT& layout : result.layouts) {
        bars += layout.barCount;
    }
    ASSERT_TRUE(run.LowerBound(TypeIndex("P1")).has_value()); // bars of one length: the library proves a bound
    EXPECT_LE(*run.LowerBound(TypeIndex("P1")), bars);
    EXPECT_GE(*run.LowerBound(TypeIndex("P1")), 3); // 17.3 m of pieces on 6 m bars
    const std::optional<Length> length = run.LowerBoundLength(TypeIndex("P1"));
    ASSERT_TRUE(length.has_value());
    // With one bar length, the length bound here is the bar-count bound times 6000.
    EXPECT_EQ(*length, *run.LowerBound(TypeIndex("P1")) * 6000.0);
    EXPECT_TRUE(ComparePlanWithBound(result, *length).provenOptimal); // 3 bars of 6 m hold the pieces
}

// A type of many lengths: the library lays it out bar after bar and reports one count per
// length for every layout; the plan keeps only the pieces each layout cuts, every piece
// exactly once.
TEST_F(RunTest, RealLibraryPlansATypeOfManyLengths)
{
    // The lengths run 150, 150.5, and so on up to 1149.5, with quantities cycling 1, 2, 3: 667 +
    // 1334 + 1998 = 3999 pieces over 2000 items.
    constexpr int kLengths = 2000;
    AddType("P1", {{6000, 5}});
    int pieces = 0;
    for (int i = 0; i < kLengths; ++i) {
        const int quantity = 1 + i % 3;
        Add("P1", 150 + 0.5 * i, quantity, std::string("W").append(std::to_string(i)));
        pieces += quantity;
    }
    COptimizationRun run(data, false, DEMO_OPTIMIZER_LIBRARY);
    StartAndWait(run, 3);
    ASSERT_EQ(run.Plan().Sequence().size(), 1u);
    const TOB_RESULT& result = run.Plan().Sequence()[0];
    ASSERT_EQ(result.items.size(), std::size_t{kLengths});
    std::vector<long long> cut(kLengths, 0);
    std::size_t kept = 0;
    for (const OPTIMIZED_RESULT& layout : result.layouts) {
        EXPECT_EQ(layout.pieces.ItemCount(), std::size_t{kLengths});
        int previous = -1;
        // Iterating a layout yields only the items it cuts, in rising index and with positive
        // counts, while ItemCount still reports all 2000.
        for (const auto& [item, count] : layout.pieces) {
            EXPECT_GT(item, previous);
            EXPECT_GT(count, 0);
            previous = item;
            cut[static_cast<std::size_t>(item)] += static_cast<long long>(count) * layout.barCount;
            ++kept;
        }
    }
    for (std::size_t k = 0; k < cut.size(); ++k) {
        // For each item, the counts of all layouts times their bar counts must add up to the
        // quantity ordered.
        ASSERT_EQ(cut[k], result.items[k].quantity) << result.items[k].length;
    }
    EXPECT_LE(kept, std::size_t(pieces));
    // Fewer than 1 in 20 of the dense per-layout counts may be stored, so a plan that kept every
    // zero fails here.
    EXPECT_LT(kept * 20, result.layouts.size() * kLengths) << "one count per length and layout was kept";
    EXPECT_TRUE(run.UncutItems(result).empty());
}

// A type's plan against the least bar length any plan consumes.
TEST(PlanBound, ComparesConsumedLength)
{
    struct Case {
        const char* name;
        std::vector<OPTIMIZED_RESULT> layouts;
        Length bound;
        Length consumed;
        double percentAbove;
        bool everyPieceCut;
        bool proven;
    };
    // Each case has one item, 2900 x 5. Consumed length sums bar length times bar count. 6000 x 2
    // + 2500 = 14500 meets the bound. 6000 x 2 + 6000 = 18000 is 3500 above it, about 24.1
    // percent. The last case cuts only 4 of the 5 pieces, so an equal length proves nothing.
    const Case cases[] = {
        {"on the bound", {{6000, 5900, 2, {2}}, {2500, 2400, 1, {1}}}, 14500, 14500, 0, true, true},
        {"above it", {{6000, 5900, 2, {2}}, {6000, 2400, 1, {1}}}, 14500, 18000, 3500.0 * 100 / 14500, true, false},
        {"a piece left uncut proves nothing", {{6000, 5900, 2, {2}}}, 12000, 12000, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TOB_RESULT result{0, {ITEM_TO_BE_CUT{2900, 5, {{"-|", 5}}}}, c.layouts};
        const PLAN_BOUND compared = ComparePlanWithBound(result, c.bound);
        EXPECT_EQ(compared.consumed, c.consumed);
        EXPECT_EQ(compared.bound, c.bound);
        EXPECT_DOUBLE_EQ(compared.percentAbove, c.percentAbove);
        EXPECT_EQ(compared.everyPieceCut, c.everyPieceCut);
        EXPECT_EQ(compared.provenOptimal, c.proven);
    }
}

} // namespace
