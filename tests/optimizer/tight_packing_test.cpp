// The tight packing: on jobs built from bars filled exactly it finds a plan
// on those bars, every plan it hands back cuts every piece on the bars
// asked for, and it stays out of jobs it is not made for.
#include "tight_packing.h"
#include "test_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <thread>

namespace kalomax::test {
namespace {

using namespace std::chrono_literals;
using optimizer::CuttingProblem;
using optimizer::Plan;
using optimizer::TightPacking;

// Checks that `plan` cuts every piece of `problem` on `bars` bars.
void ExpectPlanOnBars(const CuttingProblem& problem, const Plan& plan, int64_t bars)
{
    EXPECT_TRUE(optimizer::IsValidPlan(problem, plan));
    EXPECT_EQ(optimizer::UncutDemand(problem, plan), std::vector<int64_t>(problem.demand.size(), 0));
    EXPECT_EQ(optimizer::BarCount(plan), bars);
    for (const optimizer::Layout& layout : plan)
        EXPECT_TRUE(optimizer::FitsOnBar(problem, layout.pieces, problem.kinds[0].length));
}

std::optional<Plan> Search(TightPacking& search, int64_t work = 100000000, bool stop = false)
{
    const std::atomic<bool> stopFlag{stop};
    const optimizer::SearchControl control(stopFlag, optimizer::SearchClock::now() + 20s);
    return search.Search(work, control);
}

struct Planted {
    const char* name;
    unsigned seed;
    int bars;
    double length;
    double saw;
    double step; // the grid of the lengths
};

void PrintTo(const Planted& c, std::ostream* os)
{
    *os << c.name;
}

// `bars` bars filled exactly: a long piece and two short ones each, and two
// bars of short pieces only; equal lengths become one item. (With many
// short pieces on few grid steps, many other pairs of short pieces fill the
// same bars, and the search, a heuristic, may miss the plan: the grids here
// are fine enough for the pairs of the plan to stand out.)
CuttingProblem PlantedJob(const Planted& c)
{
    std::mt19937 random(c.seed);
    const int64_t units = static_cast<int64_t>(std::llround(c.length / c.step));
    const int64_t saw = static_cast<int64_t>(std::llround(c.saw / c.step));
    auto draw = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
    std::map<int64_t, int64_t, std::greater<>> pieces;
    for (int b = 0; b < c.bars - 2; ++b) {
        const int64_t longPiece = draw(units / 2 + 1, units * 9 / 10);
        const int64_t rest = units - longPiece - 2 * saw;
        const int64_t first = draw(1, rest - 1);
        ++pieces[longPiece];
        ++pieces[first];
        ++pieces[rest - first];
    }
    for (int b = 0; b < 2; ++b) {
        const int64_t first = draw(units / 5, units * 2 / 5);
        const int64_t second = draw(units / 5, units * 2 / 5);
        ++pieces[first];
        ++pieces[second];
        ++pieces[units - first - second - 2 * saw];
    }
    std::vector<std::pair<double, int64_t>> items;
    for (const auto& [piece, count] : pieces)
        items.push_back({static_cast<double>(piece) * c.step, count});
    return OneLength(c.length, items, c.saw);
}

class TightPackingPlanted : public testing::TestWithParam<Planted> {};

TEST_P(TightPackingPlanted, FindsAPlanOnTheBars)
{
    const Planted& c = GetParam();
    const CuttingProblem problem = PlantedJob(c);
    TightPacking search(problem, c.bars);
    ASSERT_TRUE(search.Applies());
    EXPECT_TRUE(search.Exact());
    const std::optional<Plan> plan = Search(search);
    ASSERT_TRUE(plan.has_value());
    ExpectPlanOnBars(problem, *plan, c.bars);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TightPackingPlanted,
    testing::Values(Planted{"Small", 1, 10, 1000, 0, 1}, Planted{"Larger", 2, 120, 1000000, 0, 1},
                    Planted{"SawCuts", 3, 60, 60000, 3, 1}, Planted{"TenthsOfAMillimetre", 4, 40, 6000, 2.5, 0.1},
                    Planted{"ManyBars", 5, 400, 10000000, 0, 1}),
    [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

struct Outside {
    const char* name;
    CuttingProblem problem;
    int64_t bars;
};

void PrintTo(const Outside& c, std::ostream* os)
{
    *os << c.name;
}

class TightPackingOutside : public testing::TestWithParam<Outside> {};

TEST_P(TightPackingOutside, DoesNotApply)
{
    const Outside& c = GetParam();
    TightPacking search(c.problem, c.bars);
    EXPECT_FALSE(search.Applies());
    EXPECT_FALSE(Search(search).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TightPackingOutside,
    testing::Values(
        // Lengths on no grid of 0.001 mm.
        Outside{"OffTheGrid", OneLength(100, {{60.00005, 1}, {39.99995, 1}}), 1},
        // The bars may leave 10, more than the 5 of the shortest piece.
        Outside{"RoomForAPiece", OneLength(100, {{60, 2}, {25, 2}, {5, 2}}), 2},
        // Four bars without a long piece.
        Outside{"FewLongPieces", OneLength(100, {{60, 1}, {40, 1}, {25, 16}}), 5},
        Outside{"PieceLongerThanABar", OneLength(100, {{120, 1}, {40, 2}}), 2},
        Outside{"TooFewBars", OneLength(100, {{60, 2}, {40, 2}}), 1}),
    [](const testing::TestParamInfo<Outside>& info) { return std::string(info.param.name); });

TEST(TightPackingSearch, FindsNothingWhereNoPlanFillsTheBars)
{
    // 60 + 35 and 70 + 35 leave 5 and nothing fills them: no plan on 2 bars.
    const CuttingProblem problem = OneLength(100, {{70, 1}, {60, 1}, {35, 2}});
    TightPacking search(problem, 2);
    ASSERT_TRUE(search.Applies());
    EXPECT_FALSE(Search(search, 100000).has_value());
}

TEST(TightPackingSearch, BarsMayLeaveTheRoomLeft)
{
    // 200 less 197: the bars may leave 3 in all, here 1 and 2 (61 + 29
    // would leave 10, and 70 + 37 does not fit).
    const CuttingProblem problem = OneLength(100, {{70, 1}, {61, 1}, {37, 1}, {29, 1}});
    TightPacking search(problem, 2);
    ASSERT_TRUE(search.Applies());
    EXPECT_FALSE(search.Exact());
    const std::optional<Plan> plan = Search(search);
    ASSERT_TRUE(plan.has_value());
    ExpectPlanOnBars(problem, *plan, 2);
}

TEST(TightPackingSearch, EndsAtOnceAfterAStop)
{
    const CuttingProblem problem = PlantedJob(Planted{"", 6, 300, 1000000, 0, 1});
    TightPacking search(problem, 300);
    ASSERT_TRUE(search.Applies());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Search(search, 1000000000000, true).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(TightPackingSearch, AStopDuringTheSearchEndsItSoon)
{
    // Many short pieces on few grid steps: many completions for every long
    // piece and a long search.
    const CuttingProblem problem = PlantedJob(Planted{"", 7, 400, 40000, 0, 1});
    TightPacking search(problem, 400);
    ASSERT_TRUE(search.Applies());
    std::atomic<bool> stop{false};
    const optimizer::SearchControl control(stop, optimizer::SearchClock::now() + 60s);
    std::chrono::steady_clock::time_point stopped;
    std::thread stopper([&] {
        std::this_thread::sleep_for(200ms);
        stopped = std::chrono::steady_clock::now();
        stop = true;
    });
    const std::optional<Plan> plan = search.Search(1000000000000, control);
    const auto ended = std::chrono::steady_clock::now();
    stopper.join();
    if (plan)
        ExpectPlanOnBars(problem, *plan, 400);
    else
        EXPECT_LT(ended - stopped, 200ms);
}

} // namespace
} // namespace kalomax::test
