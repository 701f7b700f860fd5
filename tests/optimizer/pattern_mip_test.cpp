// The exact search for bars of several lengths, from a plan that takes the
// wrong stubs: it finds the least bar length and proves it, and it ends on a
// stop or at its deadline.
#include "constructive.h"
#include "consumed_length_bound.h"
#include "cutting_problem.h"
#include "pattern_mip.h"
#include "plan_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <thread>

namespace kalomax::test {
namespace {

using namespace std::chrono_literals;
using optimizer::BarKind;
using optimizer::CuttingProblem;
using optimizer::Layout;
using optimizer::Plan;
using optimizer::SearchClock;
using optimizer::SearchControl;

struct StubCase {
    const char* name;
    CuttingProblem problem; // kinds in ascending length, the last one new bars
    Plan incumbent;         // valid, every piece cut, above the optimum
    double optimum;         // the least bar length
};

void PrintTo(const StubCase& c, std::ostream* os)
{
    *os << c.name;
}

CuttingProblem Problem(std::vector<std::pair<double, int64_t>> pieces, std::vector<std::pair<double, int64_t>> stubs,
                       double newBar, double saw = 0)
{
    CuttingProblem problem;
    for (const auto& [length, demand] : pieces) {
        problem.pieceLengths.push_back(length);
        problem.demand.push_back(demand);
    }
    for (const auto& [length, count] : stubs)
        problem.kinds.push_back(BarKind{length, count, count});
    problem.kinds.push_back(BarKind{newBar, optimizer::kUnlimited, 0});
    problem.sawThickness = saw;
    return problem;
}

double Consumed(const CuttingProblem& problem, const Plan& plan)
{
    return optimizer::ScorePlan(problem, plan).barLength;
}

class ExactSearch : public testing::TestWithParam<StubCase> {};

TEST_P(ExactSearch, FindsAndProvesTheLeastBarLength)
{
    const StubCase& c = GetParam();
    if (!optimizer::HasMipSolver())
        GTEST_SKIP() << "built without the MIP solver";
    ASSERT_TRUE(optimizer::IsValidPlan(c.problem, c.incumbent));
    ASSERT_GT(Consumed(c.problem, c.incumbent), c.optimum);
    std::atomic<bool> stop{false};
    const SearchControl control(stop, SearchClock::now() + 10s);
    const optimizer::ConsumedLengthBound lp = optimizer::BoundConsumedLength(c.problem, c.incumbent, control);
    ASSERT_TRUE(lp.known);
    ASSERT_LE(lp.bound, c.optimum);
    const optimizer::PatternMipResult result =
        optimizer::SearchPatternMip(c.problem, c.incumbent, lp, optimizer::PatternMipLimits{}, control);
    ASSERT_TRUE(result.plan);
    EXPECT_TRUE(optimizer::IsValidPlan(c.problem, *result.plan));
    EXPECT_EQ(optimizer::ScorePlan(c.problem, *result.plan).uncutPieces, 0);
    EXPECT_DOUBLE_EQ(Consumed(c.problem, *result.plan), c.optimum);
    EXPECT_TRUE(result.exhaustive);
    EXPECT_TRUE(result.optimal);
    EXPECT_DOUBLE_EQ(result.bound, c.optimum);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactSearch,
    testing::Values(
        // The 3400 goes with the short pieces on a new bar, the 2900 on the
        // 3000 stub; the incumbent puts the 3400 on the 3500 stub instead.
        StubCase{"ShorterStubForTheShorterPiece",
                 Problem({{3400, 1}, {2900, 1}, {1000, 2}}, {{3000, 1}, {3500, 1}}, 6000),
                 {Layout{2, {0, 1, 2}, 1}, Layout{1, {1, 0, 0}, 1}}, 9000},
        // Two stubs hold the pieces that a new bar holds: 5000 in place of 6000.
        StubCase{"StubsInPlaceOfANewBar", Problem({{2400, 2}}, {{2500, 2}}, 6000), {Layout{1, {2}, 1}}, 5000},
        // Saw cuts: 1495 + 5 + 1495 fills the 2995 stub exactly.
        StubCase{"SawCutBetweenTwoPiecesFillsAStub",
                 Problem({{2000, 1}, {1495, 2}}, {{2100, 1}, {2995, 1}}, 6000, 5), {Layout{2, {1, 2}, 1}}, 5095},
        // Above its LP bound (49000): the 320 mm pieces belong on a 1300 stub,
        // the incumbent cuts them from a new bar.
        StubCase{"StubForANewBarAboveTheLpBound",
                 Problem({{2850, 3}, {2230, 4}, {1615, 6}, {1240, 5}, {990, 8}, {575, 9}, {320, 7}},
                         {{1300, 2}, {1900, 3}, {2450, 2}, {3100, 1}}, 6000, 3),
                 {Layout{4, {1, 1, 0, 0, 0, 1, 1}, 3}, Layout{4, {0, 0, 3, 0, 1, 0, 0}, 2},
                  Layout{4, {0, 1, 0, 3, 0, 0, 0}, 1}, Layout{4, {0, 0, 0, 2, 0, 6, 0}, 1},
                  Layout{4, {0, 0, 0, 0, 6, 0, 0}, 1}, Layout{4, {0, 0, 0, 0, 0, 0, 4}, 1}},
                 49300}),
    [](const testing::TestParamInfo<StubCase>& info) { return std::string(info.param.name); });

#ifdef KALOMAX_SANITIZED_BUILD
constexpr auto kLatency = 2000ms;
#else
constexpr auto kLatency = 500ms;
#endif

// Sixty lengths and eight stubs: far more search than the time given.
CuttingProblem WorkshopJob()
{
    std::mt19937 random(11);
    std::vector<std::pair<double, int64_t>> pieces;
    while (pieces.size() < 60) {
        const double length = 150 + static_cast<double>(random() % 2850);
        if (std::none_of(pieces.begin(), pieces.end(), [&](const auto& p) { return p.first == length; }))
            pieces.push_back({length, 1 + static_cast<int64_t>(random() % 12)});
    }
    std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::pair<double, int64_t>> stubs;
    for (int s = 0; s < 8; ++s)
        stubs.push_back({800.0 + 600.0 * s + 10.0 * static_cast<double>(random() % 50), 1 + static_cast<int64_t>(random() % 5)});
    return Problem(pieces, stubs, 6000, 3);
}

TEST(ExactSearchLimits, EndsAtTheDeadlineOrOnAStop)
{
    if (!optimizer::HasMipSolver())
        GTEST_SKIP() << "built without the MIP solver";
    const CuttingProblem problem = WorkshopJob();
    std::atomic<bool> stop{false};
    const SearchControl unlimited(stop, SearchClock::now() + 60s);
    const std::optional<Plan> incumbent = optimizer::BuildConstructivePlan(problem, unlimited);
    ASSERT_TRUE(incumbent);
    const optimizer::ConsumedLengthBound lp = optimizer::BoundConsumedLength(problem, *incumbent, unlimited);
    ASSERT_TRUE(lp.known);
    auto check = [&](const optimizer::PatternMipResult& result) {
        if (result.plan) {
            EXPECT_TRUE(optimizer::IsValidPlan(problem, *result.plan));
            EXPECT_LT(Consumed(problem, *result.plan), Consumed(problem, *incumbent));
        }
    };
    {
        SCOPED_TRACE("deadline");
        const auto start = SearchClock::now();
        check(optimizer::SearchPatternMip(problem, *incumbent, lp, optimizer::PatternMipLimits{},
                                          unlimited.Until(start + 300ms)));
        EXPECT_LT(SearchClock::now() - start, 300ms + kLatency);
    }
    {
        SCOPED_TRACE("stop");
        auto run = std::async(std::launch::async, [&] {
            return optimizer::SearchPatternMip(problem, *incumbent, lp, optimizer::PatternMipLimits{}, unlimited);
        });
        std::this_thread::sleep_for(300ms);
        const auto stoppedAt = SearchClock::now();
        stop = true;
        ASSERT_EQ(run.wait_for(10s), std::future_status::ready);
        EXPECT_LT(SearchClock::now() - stoppedAt, kLatency);
        const optimizer::PatternMipResult result = run.get();
        check(result);
        EXPECT_FALSE(result.optimal);
    }
}

} // namespace
} // namespace kalomax::test
